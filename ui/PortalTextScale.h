// The desktop's text scale as the desktop portal's Settings tell it over the session bus: GNOME's
// text scaling factor (org.gnome.desktop.interface text-scaling-factor), or the size of Plasma's
// general font (org.kde.kdeglobals.General font).
#pragma once

#include "ui/TextScale.h"

#include <QDBusConnection>
#include <QString>
#include <QVariant>

#include <optional>

class QDBusError;
class QDBusMessage;
class QDBusVariant;

// The setting's value in an answer of the portal: ReadOne's value in one variant, or Read's,
// which wraps it in a second.
QVariant PortalValue(const QVariant& answer);
// The factor in an answer of the portal for GNOME's setting: nothing where it is no number.
std::optional<qreal> PortalFactor(const QVariant& answer);
// The factor of the font in an answer of the portal for Plasma's setting (PlasmaFontFactor):
// nothing where it is no font's text or gives no size in points.
std::optional<qreal> PortalFontFactor(const QVariant& answer);

// A setting of the portal's, and the factor it makes (not yet taken through WindowFactor).
struct TPortalSetting {
    QString Namespace;
    QString Key;
    std::optional<qreal> (*Factor)(const QVariant& answer);
};

// GNOME's Large Text, the factor itself.
TPortalSetting GnomeTextScaling();
// Plasma's general font, as the KDE portal offers kdeglobals: a group a namespace of its own.
TPortalSetting PlasmaGeneralFont();

class TPortalTextScale final : public TTextScale {
    Q_OBJECT

public:
    // Asks the portal on the bus for the setting without waiting for it: until it answers,
    // and where it is absent or knows no such setting, the factor is 1.
    explicit TPortalTextScale(TPortalSetting setting, const QDBusConnection& bus = QDBusConnection::sessionBus(),
                              QObject* parent = nullptr);

    qreal Factor() const override { return Current; }

private slots:
    // Where QtDBus delivers the portal's answer to an ask, its refusal, and its word of a change.
    void Answered(const QDBusMessage& reply);
    void Refused(const QDBusError& error);
    void SettingChanged(const QString& space, const QString& key, const QDBusVariant& value);

private:
    void Ask(const QString& method);
    void Take(std::optional<qreal> factor);

    TPortalSetting Setting;
    QDBusConnection Bus;
    QString Asked;
    qreal Current = 1;
    // A change that came before the first answer is newer than that answer.
    bool Changed = false;
};
