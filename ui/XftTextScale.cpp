// Reading Xft.dpi from the X server's resources, and following its changes.
#include "ui/XftTextScale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>

namespace {

xcb_connection_t* Connection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

qreal ScreenRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->devicePixelRatio() : 1;
}

} // namespace

std::optional<qreal> XftDpi(const QByteArray& resources)
{
    // The last setting wins, as in Xlib's resource database.
    std::optional<qreal> dpi;
    for (const QByteArray& line : resources.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.startsWith("Xft.dpi:"))
            continue;
        bool number = false;
        const double value = trimmed.mid(8).trimmed().toDouble(&number);
        if (number && std::isfinite(value) && value > 0)
            dpi = value;
    }
    return dpi;
}

qreal XftFactor(const QByteArray& resources)
{
    return WindowFactor(XftDpi(resources).value_or(96) / 96);
}

TXftTextScale::TXftTextScale(QObject* parent) : TTextScale(parent)
{
    Taken = Now = Read();
    TakenRatio = ScreenRatio();
    // Qt's X11 platform watches the root window's properties; their changes pass through here.
    QCoreApplication::instance()->installNativeEventFilter(this);
    // Where Qt takes a new Xft.dpi into the device pixel ratio itself, that is the new base.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &TXftTextScale::Update);
}

TXftTextScale::~TXftTextScale()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

qreal TXftTextScale::Read() const
{
    xcb_connection_t* connection = Connection();
    if (connection == nullptr)
        return 1;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (screen == nullptr)
        return 1;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 20);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply == nullptr)
        return 1;
    const QByteArray resources(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
    std::free(reply);
    return XftFactor(resources);
}

bool TXftTextScale::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
        reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == XCB_ATOM_RESOURCE_MANAGER)
        // After Qt's own handling of the event, which may take the new value itself.
        QTimer::singleShot(0, this, &TXftTextScale::Update);
    return false;
}

void TXftTextScale::Update()
{
    const qreal before = Factor();
    Now = Read();
    if (ScreenRatio() != TakenRatio) {
        Taken = Now;
        TakenRatio = ScreenRatio();
    }
    if (Factor() != before)
        emit FactorChanged();
}
