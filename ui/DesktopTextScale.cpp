// The choice between the X server's Xft.dpi and the desktop portal.
#include "ui/DesktopTextScale.h"

#include "ui/PortalTextScale.h"
#include "ui/XftTextScale.h"

#include <QGuiApplication>

std::unique_ptr<TTextScale> DesktopTextScale()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return std::make_unique<TXftTextScale>();
    return std::make_unique<TPortalTextScale>();
}
