// Clock, random source and message box on Qt and the standard library, and the desktop's
// services together.
#include "ui/PlatformServices.h"

#include "ui/DesktopTextScale.h"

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

// To a screen reader the box is named by its title and its text together: Orca says an
// alert's name and shows it in braille, and passes over a label inside that the name holds.
// Named by its title alone, the text is heard only as that label, which Orca 43 and 48 never
// show in braille and Orca 50 and later pass over, since Qt lets it take the focus and they
// take such a label for a control.
void TInformationBox::ShowInformation(QWidget* parent, const QString& text)
{
    const QString title = QStringLiteral("Information");
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.setAccessibleName(title + QStringLiteral(": ") + text);
    box.exec();
}

TDesktopServices::TDesktopServices() : TextScale(DesktopTextScale()) {}
