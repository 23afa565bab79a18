// The window as it looks: with the designed face every control stands exactly as designed;
// with any face every caption shows whole and no two controls overlap; the window keeps the
// size of its layout against a stale one of the desktop's; and it keeps its own light colours
// on a dark desktop.
#include "CaptionChecks.h"
#include "DesignedControls.h"
#include "FormTestSupport.h"
#include "game/tests/DesignedTexts.h"
#include "ui/DesignFont.h"
#include "ui/GroupBox.h"
#include "ui/PirokelUnit.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

namespace {

const QString DesignFamily = QStringLiteral("MS Sans Serif");

// The face this run is set up to give the window (the test's environment says which).
QString ExpectedFamily()
{
    return qEnvironmentVariable("PIROKEL_TEST_FACE", DesignFamily);
}

// The lightness of the drawn pixel at a point given in the widget's own pixels.
int Lightness(const QImage& image, QPoint point)
{
    return QColor(image.pixel((QPointF(point) * image.devicePixelRatio()).toPoint())).lightness();
}

// The runs of colour met going out from a stick's centre to one of its sides, in device
// pixels, up to the first pixel of the window's background: yellow first, then the frame's
// bands. Stops at the window's background colour, or after a run of a colour the stick
// must not have (a blend of two colours where a band would end between device pixels).
struct TRun {
    QRgb Colour;
    int Length;
};

std::vector<TRun> RunsToTheEdge(const QImage& image, QPoint centre, QPoint step)
{
    const QRgb background = QColor(0x00, 0xFF, 0xFF).rgb();
    std::vector<TRun> runs;
    for (QPoint p = centre; image.rect().contains(p); p += step) {
        const QRgb colour = image.pixel(p) | 0xFF000000;
        if (colour == background)
            break;
        if (runs.empty() || runs.back().Colour != colour)
            runs.push_back({colour, 0});
        ++runs.back().Length;
    }
    return runs;
}

// How far, in any colour channel of any pixel, a caption in the font drawn in the format
// lies from the same caption drawn in 32 bits.
int WorstChannelDifference(const QFont& font, QImage::Format format)
{
    const QString caption = QStringLiteral("Vælg hvem der begynder. Giver op, Nyt Spil.");
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(caption) + 10, metrics.height() + 10);
    const auto draw = [&](QImage::Format in) {
        QImage image(size, in);
        image.fill(QColor(0x00, 0xFF, 0xFF));
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(5, 5 + metrics.ascent()), caption);
        painter.end();
        return image.convertToFormat(QImage::Format_RGB32);
    };
    const QImage drawn = draw(format), reference = draw(QImage::Format_RGB32);
    int worst = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = reference.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    return worst;
}

} // namespace

class TWindowLookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void FacesAreTheExpectedOnes();
    void DesignFontsFollowThePixelRatio_data();
    void DesignFontsFollowThePixelRatio();
    void DesignFontsFollowTheScreenDepth_data();
    void DesignFontsFollowTheScreenDepth();
    void DesignedGeometry_data();
    void DesignedGeometry();
    void ClientAreaIsAsDesigned();
    void LaidOutSizeIsAskedBackOnce();
    void CaptionsFitAndNothingOverlaps();
    void ColoursStayOnADarkDesktop();
    void SticksFramesAreEven();

private:
    QWidget* Control(const TDesignedControl& designed) const;
    static bool DesignFontInstalled() { return QFile::exists(QString::fromLatin1(DesignFontFile)); }
    static bool OneBitStrikes() { return qEnvironmentVariableIsSet("PIROKEL_TEST_ONE_BIT_STRIKES"); }

    TTestClock Clock;
    TStdRandom Random;
    TRecordedMessages Messages;
    std::unique_ptr<TPirokelForm> Form;
};

void TWindowLookTest::initTestCase()
{
    // A machine without the designed face: the first load decides for the whole process.
    if (qEnvironmentVariableIsSet("PIROKEL_TEST_WITHOUT_DESIGN_FONT"))
        QVERIFY(!LoadDesignFont(QStringLiteral("/nonexistent/ms_sans_serif.ttf")));
    // Or one whose strikes come as the one-bit glyphs that fontconfig asks for.
    if (OneBitStrikes() && DesignFontInstalled())
        QVERIFY(LoadDesignFont(QString::fromLatin1(DesignFontFile), TStrikeGlyphs::OneBit));
}

void TWindowLookTest::init()
{
    Form = std::make_unique<TPirokelForm>(TFormServices{Clock, Random, Messages});
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
}

void TWindowLookTest::cleanup()
{
    Form.reset();
}

QWidget* TWindowLookTest::Control(const TDesignedControl& designed) const
{
    return Form->findChild<QWidget*>(QLatin1String(designed.Name));
}

// The run's face really reaches every control, so what the other tests measure is that face.
void TWindowLookTest::FacesAreTheExpectedOnes()
{
    const QString expected = ExpectedFamily();
    if (expected == DesignFamily && !DesignFontInstalled())
        QSKIP("fonts-wine is not installed");
    for (const TDesignedControl& designed : DesignedControls) {
        if (QString::fromLatin1(designed.Name).startsWith(QLatin1String("Shape")))
            continue;
        QCOMPARE(QFontInfo(Control(designed)->font()).family(), expected);
    }
    if (expected == DesignFamily) {
        QCOMPARE(Form->devicePixelRatio(), 1.0);
        QCOMPARE(QFontInfo(Form->font()).pixelSize(), 13);
        QCOMPARE(QFontInfo(Form->DialogLabel->font()).pixelSize(), 20);
    } else {
        QCOMPARE(Form->font().pointSize(), 8);
        QCOMPARE(Form->DialogLabel->font().pointSize(), 12);
    }
}

// The bitmap strikes only at their own pixels; enlarged they would be coarse blocks.
void TWindowLookTest::DesignFontsFollowThePixelRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("designed");
    QTest::newRow("1") << 1.0 << true;
    QTest::newRow("1.25") << 1.25 << false;
    QTest::newRow("2") << 2.0 << false;
}

void TWindowLookTest::DesignFontsFollowThePixelRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, designed);
    if (!DesignFontInstalled())
        QSKIP("fonts-wine is not installed");

    const TDesignFonts fonts = DesignFonts(ratio);
    QCOMPARE(fonts.Designed, designed);
    const QString family = designed ? DesignFamily : QStringLiteral("Liberation Sans");
    QCOMPARE(fonts.Form.family(), family);
    QCOMPARE(fonts.Status.family(), family);
    if (designed) {
        QCOMPARE(QFontInfo(fonts.Form).pixelSize(), 13);
        QCOMPARE(QFontInfo(fonts.Status).pixelSize(), 20);
    } else {
        QCOMPARE(fonts.Form.pointSize(), 8);
        QCOMPARE(fonts.Status.pointSize(), 12);
    }
}

// Qt garbles one-bit glyphs drawn into a 16-bit (RGB565) image, the window's format on a
// 16-bit X display, where it blits them with its SSE2 routine: wherever its build has that
// routine (every amd64 build, and Debian 12's i386 one; Debian 13's and testing's i386 Qt are
// built without it) and the processor has SSE2. Every other format the X server may give is
// drawn right by every Qt. The designed face is drawn right in all of them, as 8-bit
// coverage; where it would come as one-bit glyphs and this Qt garbles them, the 16-bit screen
// gets the stand-in instead.
void TWindowLookTest::DesignFontsFollowTheScreenDepth_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<bool>("mayGarble");
    QTest::newRow("16 bits, RGB565") << QImage::Format_RGB16 << true;
    QTest::newRow("15 bits, RGB555") << QImage::Format_RGB555 << false;
    QTest::newRow("24 bits, RGB32") << QImage::Format_RGB32 << false;
    QTest::newRow("24 bits packed, RGB888") << QImage::Format_RGB888 << false;
    QTest::newRow("30 bits, RGB30") << QImage::Format_RGB30 << false;
    QTest::newRow("32 bits, ARGB32 premultiplied") << QImage::Format_ARGB32_Premultiplied << false;
}

void TWindowLookTest::DesignFontsFollowTheScreenDepth()
{
    QFETCH(QImage::Format, format);
    QFETCH(bool, mayGarble);
    if (!DesignFontInstalled())
        QSKIP("fonts-wine is not installed");

    // What this Qt draws, seen here in a caption of the test's own: the face forced to
    // one-bit glyphs, as fontconfig asks for it, in the format and in 32 bits.
    QFont oneBit(DesignFamily);
    oneBit.setPixelSize(13);
    oneBit.setStyleStrategy(QFont::NoAntialias);
    const bool oneBitGlyphsDrawnRight = WorstChannelDifference(oneBit, format) == 0;
    if (!mayGarble)
        QVERIFY(oneBitGlyphsDrawnRight);
    else
        qInfo("This Qt draws one-bit glyphs into %s %s", QTest::currentDataTag(),
              oneBitGlyphsDrawnRight ? "right" : "garbled");
    // The window's probe sees the same.
    QCOMPARE(DrawsAlike(oneBit, format), oneBitGlyphsDrawnRight);

    const TDesignFonts fonts = DesignFonts(1.0, format);
    const bool designed = !OneBitStrikes() || oneBitGlyphsDrawnRight;
    QCOMPARE(fonts.Designed, designed);
    QCOMPARE(QFontInfo(fonts.Form).family(), designed ? DesignFamily : QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(fonts.Status).family(), designed ? DesignFamily : QStringLiteral("Liberation Sans"));
    // Read right: the same pixels as in 32 bits but for the format's colour steps, which
    // the stand-in's antialiased edges meet and the designed face's black and white do not.
    const int steps = designed ? 0 : 24;
    QVERIFY(WorstChannelDifference(fonts.Form, format) <= steps);
    QVERIFY(WorstChannelDifference(fonts.Status, format) <= steps);
    if (designed) {
        QCOMPARE(QFontInfo(fonts.Form).pixelSize(), 13);
        QCOMPARE(QFontInfo(fonts.Status).pixelSize(), 20);
    }
}

void TWindowLookTest::DesignedGeometry_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < static_cast<int>(std::size(DesignedControls)); ++i)
        QTest::newRow(DesignedControls[i].Name) << i;
}

void TWindowLookTest::DesignedGeometry()
{
    QFETCH(int, index);
    if (!DesignFontInstalled())
        QSKIP("fonts-wine is not installed");
    const TDesignedControl& designed = DesignedControls[index];

    QWidget* control = Control(designed);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget(), designed.InGroupBox ? Form->BegynderGroupBox : static_cast<QWidget*>(Form.get()));
    QCOMPARE(control->geometry(), designed.Geometry);
    // The face sets each label's text at exactly its designed size: the right face and strike.
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        QCOMPARE(TextWidth(label->font(), label->text()), designed.Geometry.width());
        QCOMPARE(QFontMetrics(label->font()).height(), designed.Geometry.height());
    }
}

void TWindowLookTest::ClientAreaIsAsDesigned()
{
    if (!DesignFontInstalled())
        QSKIP("fonts-wine is not installed");
    QCOMPARE(Form->size(), QSize(335, 532));
}

// A size the desktop gives the window from before it saw the layout's (GNOME on Wayland, as
// the window opens) is asked back, once, or the window opens cut; a size the player gives it
// after that stays.
void TWindowLookTest::LaidOutSizeIsAskedBackOnce()
{
    const QSize laidOut = Form->size();
    Form->resize(laidOut - QSize(20, 30));
    QTRY_COMPARE(Form->size(), laidOut);
    const QSize players = laidOut + QSize(50, 40);
    Form->resize(players);
    QTRY_COMPARE(Form->size(), players);
    // Whatever the window would have asked for in answer has run by now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(Form->size(), players);
}

void TWindowLookTest::CaptionsFitAndNothingOverlaps()
{
    QVERIFY(Form->width() >= 335 && Form->height() >= 532);
    ExpectCaptionsWholeAndApart(*Form);
}

void TWindowLookTest::ColoursStayOnADarkDesktop()
{
    const QPalette desktop = QApplication::palette();
    // A desktop theme of the test's own choosing, unless the run brings a dark one.
    if (!qEnvironmentVariableIsSet("PIROKEL_TEST_DARK_DESKTOP")) {
        const QColor grey(0x35, 0x35, 0x35), black(0x19, 0x19, 0x19);
        QApplication::setPalette(QPalette(Qt::white, grey, grey.lighter(), black, grey, Qt::white, Qt::white, black, grey));
    }
    QVERIFY2(QApplication::palette().color(QPalette::Base).lightness() < 100, "the desktop is not dark");
    QVERIFY2(QApplication::palette().color(QPalette::Button).lightness() < 100, "the desktop is not dark");

    {
        TPirokelForm form({Clock, Random, Messages});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (const TDesignedControl& designed : DesignedControls) {
            const QPalette& colours = form.findChild<QWidget*>(QLatin1String(designed.Name))->palette();
            const QByteArray name(designed.Name);
            QVERIFY2(colours.color(QPalette::Window) == QColor(0x00, 0xFF, 0xFF), name);
            QVERIFY2(colours.color(QPalette::WindowText) == Qt::black, name);
            QVERIFY2(colours.color(QPalette::ButtonText) == Qt::black, name);
            QVERIFY2(colours.color(QPalette::Text) == Qt::black, name);
            QVERIFY2(colours.color(QPalette::Base) == Qt::white, name);
            QVERIFY2(colours.color(QPalette::Button).lightness() > 200, name);
        }

        // And as drawn: the unchecked radio circle light, not a dark disc; a light button face
        // with dark text; the aqua window.
        const QImage image = form.grab().toImage();
        QRadioButton* dig = form.DigRadioButton;
        const QStyleOptionButton option = ButtonOption(dig);
        const QRect circle = dig->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, dig);
        QVERIFY(!dig->isChecked());
        QVERIFY(Lightness(image, dig->mapTo(&form, circle.center())) > 200);
        QPushButton* start = form.StartButton;
        QVERIFY(Lightness(image, start->mapTo(&form, QPoint(4, start->height() / 2))) > 200);
        int darkest = 255;
        for (int x = 0; x < start->width(); ++x)
            darkest = std::min(darkest, Lightness(image, start->mapTo(&form, QPoint(x, start->height() / 2))));
        QVERIFY(darkest < 80);
        QCOMPARE(QColor(image.pixel((QPointF(form.width() - 5, 300) * image.devicePixelRatio()).toPoint())), QColor(0x00, 0xFF, 0xFF));
    }
    QApplication::setPalette(desktop);
}

// Every stick looks alike: at any scale its black frame is the same whole number of device
// pixels on all four sides and for all sixteen sticks, and so are the focused stick's bands
// (black, a gap of yellow, then navy twice as wide), with no blended pixels between them.
// One stick with a wider frame would look marked in a game of telling sticks apart.
void TWindowLookTest::SticksFramesAreEven()
{
    const QRgb black = QColor(Qt::black).rgb(), yellow = QColor(Qt::yellow).rgb();
    const QRgb navy = TShape::FocusFrameColor.rgb();
    const qreal ratio = Form->devicePixelRatio();
    const QPoint sides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    int frame = 0; // the first stick's, which every other stick must match
    int focusGap = 0, focusBand = 0;
    for (unsigned n = 1; n <= StickTotal; ++n) {
        TShape* stick = StickNamed(*Form, n);
        for (bool focused : {false, true}) {
            if (focused)
                stick->setFocus(Qt::TabFocusReason);
            else
                Form->setFocus(Qt::OtherFocusReason);
            QCOMPARE(stick->hasFocus(), focused);
            const QImage image = Form->grab().toImage();
            const QPointF centre = QRectF(stick->geometry()).center() * ratio;
            for (QPoint side : sides) {
                const QString where = QStringLiteral("stick %1%2, side (%3, %4)")
                                          .arg(n)
                                          .arg(focused ? " focused" : "")
                                          .arg(side.x())
                                          .arg(side.y());
                const std::vector<TRun> runs = RunsToTheEdge(image, centre.toPoint(), side);
                std::vector<QRgb> colours;
                for (const TRun& run : runs)
                    colours.push_back(run.Colour);
                const std::vector<QRgb> expected =
                    focused ? std::vector<QRgb>{yellow, navy, yellow, black} : std::vector<QRgb>{yellow, black};
                QVERIFY2(colours == expected, qPrintable(where + " has other colours than its frame's"));
                if (frame == 0) {
                    frame = runs.back().Length;
                    // About one designed pixel: the device pixels next below or above it.
                    QVERIFY2(frame >= std::floor(ratio) && frame <= std::ceil(ratio), qPrintable(where));
                }
                QVERIFY2(runs.back().Length == frame, qPrintable(where + QStringLiteral(": %1 device pixels, not %2")
                                                                             .arg(runs.back().Length)
                                                                             .arg(frame)));
                if (focused) {
                    if (focusGap == 0) {
                        focusGap = runs[2].Length;
                        focusBand = runs[1].Length;
                    }
                    QVERIFY2(runs[2].Length == focusGap && runs[1].Length == focusBand, qPrintable(where));
                }
            }
        }
    }
    QCOMPARE(focusGap, frame);
    QCOMPARE(focusBand, 2 * frame);
}

QTEST_MAIN(TWindowLookTest)
#include "WindowLookTest.moc"
