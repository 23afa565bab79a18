// Plasma's general font: its size read from the text of a font, followed in the application's
// font under Qt's KDE platform theme, and the newer word of the theme's and the portal's.
#include "ui/PlasmaTextScale.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>

#include <cmath>

std::optional<qreal> FontPoints(QStringView font)
{
    // Family, point size, pixel size, then the style's fields, of which Qt reads back as many
    // as there are. A family holds no comma: Qt splits the text at each.
    const QList<QStringView> fields = font.split(u',');
    if (fields.size() < 2 || fields[0].trimmed().isEmpty())
        return std::nullopt;
    bool number = false;
    const double points = fields[1].trimmed().toDouble(&number);
    if (!number || !std::isfinite(points) || points <= 0)
        return std::nullopt;
    return points;
}

std::optional<qreal> PlasmaFontFactor(std::optional<qreal> points)
{
    if (!points)
        return std::nullopt;
    return *points / PlasmaDefaultPoints;
}

bool KdePlatformTheme(const QByteArray& platformTheme, const QByteArray& currentDesktop)
{
    // Qt tries the themes asked for in their order, then those of the desktop.
    if (!platformTheme.trimmed().isEmpty())
        return platformTheme.split(':').constFirst().trimmed() == "kde";
    for (const QByteArray& desktop : currentDesktop.split(':'))
        if (desktop.trimmed().toUpper() == "KDE")
            return true;
    return false;
}

TThemeFontScale::TThemeFontScale(QObject* parent) : TTextScale(parent)
{
    Take();
    qGuiApp->installEventFilter(this);
}

bool TThemeFontScale::eventFilter(QObject* watched, QEvent* event)
{
    // Each widget hears of the new font as well; the application once.
    if (watched == qGuiApp && event->type() == QEvent::ApplicationFontChange)
        Take();
    return false;
}

void TThemeFontScale::Take()
{
    // A font set in pixels has no point size (-1).
    const qreal points = QGuiApplication::font().pointSizeF();
    const qreal taken = WindowFactor(PlasmaFontFactor(points > 0 ? std::optional<qreal>(points) : std::nullopt));
    if (taken == Current)
        return;
    Current = taken;
    emit FactorChanged();
}

TPlasmaTextScale::TPlasmaTextScale(std::unique_ptr<TTextScale> theme, std::unique_ptr<TTextScale> portal,
                                   QObject* parent)
    : TTextScale(parent), Theme(theme.release()), Portal(portal.release()),
      Current(Theme != nullptr ? Theme->Factor() : Portal->Factor())
{
    for (TTextScale* source : {Theme, Portal}) {
        if (source == nullptr)
            continue;
        source->setParent(this);
        connect(source, &TTextScale::FactorChanged, this, [this, source] { Take(*source); });
    }
}

void TPlasmaTextScale::Take(const TTextScale& source)
{
    if (source.Factor() == Current)
        return;
    Current = source.Factor();
    emit FactorChanged();
}
