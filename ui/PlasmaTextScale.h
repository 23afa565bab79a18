// The text scale that Plasma's general font makes (System Settings' Fonts page): its size in
// points against Plasma's default 10, as Qt's KDE platform theme and the desktop portal have it.
#pragma once

#include "ui/TextScale.h"

#include <QByteArray>
#include <QStringView>

#include <memory>
#include <optional>

// Plasma's general font at its default size.
inline constexpr qreal PlasmaDefaultPoints = 10;

// The point size of a font in the text QFont::toString makes of it, as kdeglobals and the
// portal hold Plasma's fonts ("Noto Sans,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"): the field after
// the family. Nothing for a font sized in pixels (-1 there, its pixels in the next field),
// which says nothing of points without knowing the screen, nor for what is no such text.
std::optional<qreal> FontPoints(QStringView font);
// What a general font of that size makes of text against Plasma's default, not yet taken
// through WindowFactor; nothing without a size.
std::optional<qreal> PlasmaFontFactor(std::optional<qreal> points);

// Whether Qt takes its theme from Plasma: its KDE platform theme (plasma-integration's, or the
// one Qt has itself), which makes Plasma's general font the application's font. The theme
// asked for first (QT_QPA_PLATFORMTHEME) where one is asked for, else the one Qt chooses on
// Plasma's desktop (XDG_CURRENT_DESKTOP names KDE). Another desktop's theme has its own font
// (GNOME's 11 points), which is no Plasma setting.
bool KdePlatformTheme(const QByteArray& platformTheme, const QByteArray& currentDesktop);

// Under the KDE platform theme: the application's font, which the theme has made Plasma's
// general font, and sets anew when System Settings' Fonts page changes it (its refreshFonts
// signal on /KDEPlatformTheme). The window sets its own face, so this is where the size
// reaches it.
class TThemeFontScale final : public TTextScale {
    Q_OBJECT

public:
    explicit TThemeFontScale(QObject* parent = nullptr);

    qreal Factor() const override { return Current; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Take();

    qreal Current = 1;
};

// Plasma's general font from each source that has it: under the KDE platform theme the
// theme's, there at the start without waiting for the portal; and the portal's copy of the
// same setting, which is there under any theme. Both read the one setting, so the newer word
// is taken, never the two together: the portal's answer and its changes (it hears of
// System Settings' change as the theme does, and of KGlobalSettings' notifyChange, which the
// theme leaves to others), and the theme's changes.
class TPlasmaTextScale final : public TTextScale {
    Q_OBJECT

public:
    // theme: none where Qt runs under another theme, whose font is no Plasma setting. The
    // sources become the scale's children.
    TPlasmaTextScale(std::unique_ptr<TTextScale> theme, std::unique_ptr<TTextScale> portal, QObject* parent = nullptr);

    qreal Factor() const override { return Current; }

private:
    void Take(const TTextScale& source);

    TTextScale* Theme;
    TTextScale* Portal;
    qreal Current;
};
