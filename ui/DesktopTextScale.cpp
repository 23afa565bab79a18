// The choice between the X server's Xft.dpi and the desktop portal for GNOME's setting, and
// between the KDE platform theme and the portal for Plasma's, and the two taken together.
#include "ui/DesktopTextScale.h"

#include "ui/PlasmaTextScale.h"
#include "ui/PortalTextScale.h"
#include "ui/XftTextScale.h"

#include <QGuiApplication>

#include <algorithm>

TDesktopTextScales::TDesktopTextScales(std::unique_ptr<TTextScale> gnome, std::unique_ptr<TTextScale> plasma,
                                       QObject* parent)
    : TTextScale(parent), Gnome(gnome.release()), Plasma(plasma.release()), Current(Factor())
{
    for (TTextScale* scale : {Gnome, Plasma}) {
        scale->setParent(this);
        connect(scale, &TTextScale::FactorChanged, this, &TDesktopTextScales::Update);
    }
}

qreal TDesktopTextScales::Factor() const
{
    // Xft's may be below 1 (less text since the start, see TTextScale), the product with it too.
    return std::min(Gnome->Factor() * Plasma->Factor(), LargestTextFactor);
}

void TDesktopTextScales::Update()
{
    if (Factor() == Current)
        return;
    Current = Factor();
    emit FactorChanged();
}

std::unique_ptr<TTextScale> DesktopTextScale(const QDBusConnection& bus)
{
    std::unique_ptr<TTextScale> gnome;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        gnome = std::make_unique<TXftTextScale>();
    else
        gnome = std::make_unique<TPortalTextScale>(GnomeTextScaling(), bus);
    std::unique_ptr<TTextScale> theme;
    if (KdePlatformTheme(qgetenv("QT_QPA_PLATFORMTHEME"), qgetenv("XDG_CURRENT_DESKTOP")))
        theme = std::make_unique<TThemeFontScale>();
    auto plasma = std::make_unique<TPlasmaTextScale>(std::move(theme), std::make_unique<TPortalTextScale>(PlasmaGeneralFont(), bus));
    return std::make_unique<TDesktopTextScales>(std::move(gnome), std::move(plasma));
}
