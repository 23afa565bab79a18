// Reading GNOME's text scaling factor from the desktop portal, asynchronously, and following
// its changes.
#include "ui/PortalTextScale.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString SettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString Namespace = QStringLiteral("org.gnome.desktop.interface");
const QString Key = QStringLiteral("text-scaling-factor");

} // namespace

std::optional<qreal> PortalFactor(const QVariant& answer)
{
    QVariant value = answer;
    // Read wraps the setting's variant in one more; ReadOne and SettingChanged do not.
    for (int depth = 0; depth < 2 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    if (value.metaType() != QMetaType::fromType<double>())
        return std::nullopt;
    return value.toDouble();
}

TPortalTextScale::TPortalTextScale(QObject* parent) : TTextScale(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // QtDBus finds the slot's argument types by their names, and knows a name only once its
    // type is registered; made before the window, the scale may come before whatever else
    // would have registered it.
    qRegisterMetaType<QDBusVariant>();
    bus.connect(PortalService, PortalPath, SettingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(SettingChanged(QString, QString, QDBusVariant)));
    // ReadOne came with the portal's Settings version 2 (xdg-desktop-portal 1.17); before it
    // only Read, its answer in two variants.
    Ask("ReadOne");
}

void TPortalTextScale::Ask(const char* method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, SettingsInterface,
                                                       QString::fromLatin1(method));
    call << Namespace << Key;
    // Never waited for: the portal may be started on demand, slowly, or not answer at all.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    const bool first = qstrcmp(method, "ReadOne") == 0;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, first] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (reply.type() == QDBusMessage::ErrorMessage) {
            if (first && reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod"))
                Ask("Read");
            return;
        }
        if (!Changed && !reply.arguments().isEmpty())
            Take(PortalFactor(reply.arguments().constFirst()));
    });
}

void TPortalTextScale::SettingChanged(const QString& space, const QString& key, const QDBusVariant& value)
{
    if (space != Namespace || key != Key)
        return;
    Changed = true;
    Take(PortalFactor(value.variant()));
}

void TPortalTextScale::Take(std::optional<qreal> factor)
{
    const qreal taken = WindowFactor(factor);
    if (taken == Current)
        return;
    Current = taken;
    emit FactorChanged();
}
