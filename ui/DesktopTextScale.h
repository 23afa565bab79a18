// Which sources of the desktop's text scale the window follows on the platform and desktop it
// runs on, and how their factors are taken together.
#pragma once

#include "ui/TextScale.h"

#include <QDBusConnection>

#include <memory>

// The text scale of GNOME's Large Text and that of Plasma's general font, each 1 where its
// desktop is not there, taken together: the product of the two, no more than the largest
// factor. They are settings of two desktops, so one of them is 1; where both ask for more
// (Plasma on X11, whose scale reaches Qt as Xft.dpi, beside the font's size), the text grows
// by both, as Plasma's own programs' does.
class TDesktopTextScales final : public TTextScale {
    Q_OBJECT

public:
    // The two become the scale's children.
    TDesktopTextScales(std::unique_ptr<TTextScale> gnome, std::unique_ptr<TTextScale> plasma, QObject* parent = nullptr);

    qreal Factor() const override;

private:
    void Update();

    TTextScale* Gnome;
    TTextScale* Plasma;
    qreal Current;
};

// GNOME's: on X11 the desktop's Xft.dpi (which GNOME sets from the same factor), of which Qt
// applies what it found at the start as the device pixel ratio; elsewhere the desktop portal.
// Plasma's: the desktop portal's org.kde.kdeglobals.General font and, under Qt's KDE platform
// theme, the application's font, which that theme makes Plasma's general font at the start,
// with no wait for the portal (TPlasmaTextScale). Made once the application is, whose
// platform it asks for; the portal asked on the bus.
std::unique_ptr<TTextScale> DesktopTextScale(const QDBusConnection& bus = QDBusConnection::sessionBus());
