// The window under the desktop's Large Text: at a text scale of 1 it stays as designed; at
// 1.25 and 1.5 its text, its controls, its sticks and the gaps between them all grow by the
// factor, every caption whole; a change while the game runs lays the same controls out anew.
// And the desktop portal's answers, read in both the forms it gives them, and the X server's
// Xft.dpi, read from its resources, each taken as a factor within the same bounds.
#include "CaptionChecks.h"
#include "DesignedControls.h"
#include "FormTestSupport.h"
#include "ui/DesignFont.h"
#include "ui/PortalTextScale.h"
#include "ui/XftTextScale.h"

#include <QDBusVariant>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <vector>

namespace {

const QString DesignFamily = QStringLiteral("MS Sans Serif");
const QString StandInFamily = QStringLiteral("Liberation Sans");
constexpr QSize DesignedClient{335, 532};
// A line of the designed face, and how far a scaled length may lie from the exact product:
// each edge rounds to the pixel, and the stand-in's line is not the designed face's.
constexpr int DesignedLine = 13;
constexpr int Pixels = 3;

bool DesignFontInstalled()
{
    return QFile::exists(QString::fromLatin1(DesignFontFile));
}

bool Near(int length, double expected, int pixels)
{
    return std::abs(length - expected) <= pixels;
}

const TDesignedControl& Designed(const char* name)
{
    for (const TDesignedControl& control : DesignedControls)
        if (qstrcmp(control.Name, name) == 0)
            return control;
    qFatal("no control %s", name);
}

} // namespace

class TLargeTextTest : public QObject, private TFormFixture {
    Q_OBJECT

private slots:
    void cleanup() { Form.reset(); }

    void GrowsByTheFactor_data();
    void GrowsByTheFactor();
    void FollowsAChangeWhileItRuns_data();
    void FollowsAChangeWhileItRuns();
    void ReadsThePortalsAnswer_data();
    void ReadsThePortalsAnswer();
    void ReadsXftDpi_data();
    void ReadsXftDpi();

private:
    void ExpectLaidOutAt(qreal factor);
};

// The window as a desktop with that text scale shows it.
void TLargeTextTest::ExpectLaidOutAt(qreal factor)
{
    const QString where = QStringLiteral("at %1: ").arg(factor);
    const bool designed = factor == 1 && DesignFontInstalled();
    QCOMPARE(QFontInfo(Form->font()).family(), designed ? DesignFamily : StandInFamily);
    QCOMPARE(QFontInfo(Form->DialogLabel->font()).family(), designed ? DesignFamily : StandInFamily);
    if (designed)
        QCOMPARE(Form->size(), DesignedClient);
    // The client area: as tall as the design times the factor; as wide, or a little wider
    // where the stand-in's lines are longer than the designed face's.
    const QSize client = Form->size();
    qInfo("%s%d x %d, a line %d pixels high", qPrintable(where), client.width(), client.height(),
          QFontMetrics(Form->Label1->font()).height());
    QVERIFY2(Near(client.height(), DesignedClient.height() * factor, Pixels),
             qPrintable(where + QStringLiteral("%1 high").arg(client.height())));
    QVERIFY2(client.width() >= DesignedClient.width() * factor - Pixels &&
                 client.width() <= DesignedClient.width() * factor * 1.06,
             qPrintable(where + QStringLiteral("%1 wide").arg(client.width())));
    // A line of text as tall as the designed one times the factor.
    for (QLabel* label : {Form->Label1, Form->Label4}) {
        const int line = QFontMetrics(label->font()).height();
        QVERIFY2(Near(line, DesignedLine * factor, Pixels), qPrintable(where + QStringLiteral("a line %1 high").arg(line)));
    }
    // The sticks keep their proportions and so do the gaps between them: each stick's size
    // and its place from the first stick are the designed ones times the factor.
    const QRect first = Designed("Shape1").Geometry;
    for (unsigned n = 1; n <= StickTotal; ++n) {
        const QByteArray name = QByteArray("Shape") + QByteArray::number(n);
        const QRect stick = Stick(n)->geometry(), design = Designed(name.constData()).Geometry;
        const QPoint from = stick.topLeft() - Stick(1)->geometry().topLeft();
        const QPoint designedFrom = design.topLeft() - first.topLeft();
        QVERIFY2(Near(stick.width(), design.width() * factor, 1) && Near(stick.height(), design.height() * factor, 1),
                 qPrintable(where + name + QStringLiteral(" is %1 x %2").arg(stick.width()).arg(stick.height())));
        QVERIFY2(Near(from.x(), designedFrom.x() * factor, 1) && Near(from.y(), designedFrom.y() * factor, 1),
                 qPrintable(where + name + QStringLiteral(" stands at (%1, %2) from the first").arg(from.x()).arg(from.y())));
    }
    ExpectCaptionsWholeAndApart(*Form);
}

void TLargeTextTest::GrowsByTheFactor_data()
{
    QTest::addColumn<qreal>("factor");
    QTest::newRow("1, as designed") << 1.0;
    QTest::newRow("1.25, GNOME's Large Text") << 1.25;
    QTest::newRow("1.5") << 1.5;
}

// Larger text from the start: the window opens laid out at the factor.
void TLargeTextTest::GrowsByTheFactor()
{
    QFETCH(qreal, factor);
    TextScale.Value = factor;
    OpenWindow();
    ExpectLaidOutAt(factor);
}

void TLargeTextTest::FollowsAChangeWhileItRuns_data()
{
    QTest::addColumn<qreal>("before");
    QTest::addColumn<qreal>("after");
    QTest::newRow("1 to 1.25") << 1.0 << 1.25;
    QTest::newRow("1.25 to 1.5") << 1.25 << 1.5;
    QTest::newRow("1.5 back to 1") << 1.5 << 1.0;
}

// The setting changed while a game runs: the same controls laid out at the new factor, in
// the face for it, and the window resized to hold them; the game and the focus stay.
void TLargeTextTest::FollowsAChangeWhileItRuns()
{
    QFETCH(qreal, before);
    QFETCH(qreal, after);
    TextScale.Value = before;
    OpenWindow();
    Form->DigRadioButton->click();
    Form->StartButton->click();
    TakeFromRow(1, 2);
    Stick(9)->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> controls = Form->findChildren<QWidget*>();
    const TGameState state = Form->GameState();
    const QString status = Form->DialogLabel->text();
    std::vector<bool> standing;
    for (unsigned n = 1; n <= StickTotal; ++n)
        standing.push_back(!Stick(n)->isHidden());

    TextScale.Set(after);
    ExpectLaidOutAt(after);
    QCOMPARE(Form->findChildren<QWidget*>(), controls);
    QCOMPARE(QApplication::focusWidget(), Stick(9));
    QCOMPARE(RowCounts(*Form), (std::array<unsigned, 4>{5, 5, 3, 1}));
    QCOMPARE(Form->GameState().RowCount, state.RowCount);
    QCOMPARE(Form->DialogLabel->text(), status);
    for (unsigned n = 1; n <= StickTotal; ++n)
        QCOMPARE(!Stick(n)->isHidden(), standing[n - 1]);
}

void TLargeTextTest::ReadsThePortalsAnswer_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<qreal>("factor");
    const auto once = [](const QVariant& value) { return QVariant::fromValue(QDBusVariant(value)); };
    // Read (xdg-desktop-portal before 1.17) wraps the setting's variant in another.
    QTest::newRow("Read's two variants") << once(once(1.25)) << 1.25;
    QTest::newRow("ReadOne's one variant") << once(1.5) << 1.5;
    QTest::newRow("as designed") << once(once(1.0)) << 1.0;
    // What is no factor for the window leaves the design as it is, or at the largest GNOME offers.
    QTest::newRow("smaller text keeps the design") << once(0.8) << 1.0;
    QTest::newRow("beyond GNOME's largest") << once(once(4.0)) << 3.0;
    QTest::newRow("not a number") << once(QStringLiteral("1.25")) << 1.0;
    QTest::newRow("a variant too deep") << once(once(once(1.25))) << 1.0;
    QTest::newRow("no variant") << QVariant(1.25) << 1.25;
}

void TLargeTextTest::ReadsThePortalsAnswer()
{
    QFETCH(QVariant, answer);
    QFETCH(qreal, factor);
    QCOMPARE(WindowFactor(PortalFactor(answer)), factor);
}

void TLargeTextTest::ReadsXftDpi_data()
{
    QTest::addColumn<QByteArray>("resources");
    QTest::addColumn<double>("dpi"); // 0: none set
    QTest::addColumn<qreal>("factor");
    QTest::newRow("as xrdb leaves it") << QByteArray("Xft.antialias:\t1\nXft.dpi:\t120\nXft.hinting:\t1\n") << 120.0
                                       << 1.25;
    QTest::newRow("a fraction, with spaces") << QByteArray("  Xft.dpi:   144.5  ") << 144.5 << 144.5 / 96;
    QTest::newRow("the last one wins") << QByteArray("Xft.dpi: 96\nXft.dpi: 120\n") << 120.0 << 1.25;
    QTest::newRow("none") << QByteArray("Xcursor.size:\t24\n") << 0.0 << 1.0;
    QTest::newRow("another program's") << QByteArray("XTerm*Xft.dpi:\t200\n") << 0.0 << 1.0;
    QTest::newRow("no number") << QByteArray("Xft.dpi: large\n") << 0.0 << 1.0;
    // Taken as the portal's factor: fewer dots keep the design, more stop at GNOME's largest.
    QTest::newRow("fewer than 96") << QByteArray("Xft.dpi:\t72\n") << 72.0 << 1.0;
    QTest::newRow("beyond GNOME's largest") << QByteArray("Xft.dpi:\t384\n") << 384.0 << 3.0;
}

// The setting read, and the factor it makes against the usual 96 dots per inch.
void TLargeTextTest::ReadsXftDpi()
{
    QFETCH(QByteArray, resources);
    QFETCH(double, dpi);
    QFETCH(qreal, factor);
    QCOMPARE(XftDpi(resources).value_or(0), dpi);
    QCOMPARE(XftFactor(resources), factor);
}

QTEST_MAIN(TLargeTextTest)
#include "LargeTextTest.moc"
