// What start-up is measured against: a plain Qt Widgets window with the same kinds and
// number of controls as Pirokel's, at the same places, in Qt's default font and colours:
// what any Qt program with this window pays. Built twice: with the controls, and empty.
#include <QApplication>
#include <QWidget>
#ifndef EMPTY_WINDOW
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#endif

#ifndef EMPTY_WINDOW
namespace {

// A small widget that paints a filled rectangle with an outline, as a matchstick does.
class TFilledRect final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::yellow);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The game's texts, so the font system shapes and draws the same letters.
void AddControls(QWidget& window)
{
    const struct {
        QRect Place;
        QString Text;
    } labels[] = {
        {{0, 8, 326, 13}, QStringLiteral("Spillet spilles ved at fjerne så mange tændstikker man ønsker, fra een")},
        {{0, 25, 325, 13}, QStringLiteral("af de 4 rækker, dog mindst en tændstik. Den som trækker den sidste")},
        {{0, 44, 320, 13}, QStringLiteral("tændstik har tabt. Du fjerner en tændstik ved at klikke på  den med ")},
        {{0, 62, 266, 13}, QStringLiteral(" med musen.  Afslut dit træk ved at trykke på \"Mit træk\".")},
        {{0, 86, 305, 20}, QStringLiteral(" Vælg spiller og tryk på start for at begynde.")},
    };
    for (const auto& [place, text] : labels)
        (new QLabel(text, &window))->setGeometry(place);

    auto* group = new QGroupBox(QStringLiteral("Vælg hvem der begynder"), &window);
    group->setGeometry(0, 117, 145, 35);
    auto* computer = new QRadioButton(QStringLiteral("Computer"), group);
    computer->setGeometry(4, 13, 73, 17);
    computer->setChecked(true);
    (new QRadioButton(QStringLiteral("Dig"), group))->setGeometry(79, 12, 49, 17);

    const struct {
        QRect Place;
        QString Text;
    } buttons[] = {
        {{205, 123, 52, 25}, QStringLiteral("Mit træk")},
        {{152, 124, 47, 25}, QStringLiteral("Start")},
        {{266, 123, 49, 25}, QStringLiteral("Giver op")},
        {{264, 504, 57, 22}, QStringLiteral("&Nyt Spil")},
    };
    for (const auto& [place, text] : buttons)
        (new QPushButton(text, &window))->setGeometry(place);

    // clang-format off
    const QRect sticks[] = {
        {23, 168, 11, 73},  {65, 168, 11, 73},  {110, 168, 11, 73}, {153, 169, 12, 73},
        {198, 168, 12, 73}, {243, 168, 12, 73}, {290, 167, 13, 73}, {66, 262, 11, 73},
        {110, 263, 12, 73}, {153, 263, 12, 73}, {197, 262, 11, 73}, {243, 263, 12, 73},
        {111, 359, 11, 73}, {155, 359, 11, 73}, {199, 359, 11, 73}, {156, 454, 11, 73},
    };
    // clang-format on
    for (const QRect& place : sticks)
        (new TFilledRect(&window))->setGeometry(place);
}

} // namespace
#endif

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(335, 532);
#ifndef EMPTY_WINDOW
    AddControls(window);
#endif
    window.show();
    return application.exec();
}
