// Reading a setting of the desktop's text scale from the desktop portal, asynchronously, and
// following its changes.
#include "ui/PortalTextScale.h"

#include "ui/PlasmaTextScale.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString SettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

} // namespace

QVariant PortalValue(const QVariant& answer)
{
    QVariant value = answer;
    // Read wraps the setting's variant in one more; ReadOne and SettingChanged do not.
    for (int depth = 0; depth < 2 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

std::optional<qreal> PortalFactor(const QVariant& answer)
{
    const QVariant value = PortalValue(answer);
    if (value.metaType() != QMetaType::fromType<double>())
        return std::nullopt;
    return value.toDouble();
}

std::optional<qreal> PortalFontFactor(const QVariant& answer)
{
    const QVariant value = PortalValue(answer);
    if (value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return PlasmaFontFactor(FontPoints(value.toString()));
}

TPortalSetting GnomeTextScaling()
{
    return {QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("text-scaling-factor"), PortalFactor};
}

TPortalSetting PlasmaGeneralFont()
{
    return {QStringLiteral("org.kde.kdeglobals.General"), QStringLiteral("font"), PortalFontFactor};
}

TPortalTextScale::TPortalTextScale(TPortalSetting setting, const QDBusConnection& bus, QObject* parent)
    : TTextScale(parent), Setting(std::move(setting)), Bus(bus)
{
    if (!Bus.isConnected())
        return;
    // QtDBus finds the slot's argument types by their names, and knows a name only once its
    // type is registered; made before the window, the scale may come before whatever else
    // would have registered it.
    qRegisterMetaType<QDBusVariant>();
    Bus.connect(PortalService, PortalPath, SettingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(SettingChanged(QString, QString, QDBusVariant)));
    // ReadOne came with the portal's Settings version 2 (xdg-desktop-portal 1.17); before it
    // only Read, its answer in two variants.
    Ask(QStringLiteral("ReadOne"));
}

void TPortalTextScale::Ask(const QString& method)
{
    Asked = method;
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, SettingsInterface, method);
    call << Setting.Namespace << Setting.Key;
    // Never waited for: the portal may be started on demand, slowly, or not answer at all.
    Bus.callWithCallback(call, this, SLOT(Answered(QDBusMessage)), SLOT(Refused(QDBusError)));
}

void TPortalTextScale::Answered(const QDBusMessage& reply)
{
    if (!Changed && !reply.arguments().isEmpty())
        Take(Setting.Factor(reply.arguments().constFirst()));
}

void TPortalTextScale::Refused(const QDBusError& error)
{
    // A portal before ReadOne is asked again by Read. One without the setting (GNOME's for
    // Plasma's, Plasma's for GNOME's: "Requested setting not found") leaves the factor at 1.
    if (Asked == QLatin1String("ReadOne") && error.type() == QDBusError::UnknownMethod)
        Ask(QStringLiteral("Read"));
}

void TPortalTextScale::SettingChanged(const QString& space, const QString& key, const QDBusVariant& value)
{
    if (space != Setting.Namespace || key != Setting.Key)
        return;
    Changed = true;
    Take(Setting.Factor(value.variant()));
}

void TPortalTextScale::Take(std::optional<qreal> factor)
{
    const qreal taken = WindowFactor(factor);
    if (taken == Current)
        return;
    Current = taken;
    emit FactorChanged();
}
