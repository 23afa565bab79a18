// Clock, random source and message box on Qt and the standard library.
#include "ui/PlatformServices.h"

#include <QMessageBox>
#include <QTime>

TTimeOfDay TSystemClock::Now()
{
    const QTime now = QTime::currentTime();
    return {static_cast<std::uint16_t>(now.hour()), static_cast<std::uint16_t>(now.minute()),
            static_cast<std::uint16_t>(now.second()), static_cast<std::uint16_t>(now.msec())};
}

std::uint32_t TStdRandom::Random(std::uint32_t n)
{
    return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(Engine);
}

void TStdRandom::Randomize(std::uint32_t seed)
{
    Engine.seed(seed);
}

void TInformationBox::ShowInformation(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok, parent);
    box.exec();
}
