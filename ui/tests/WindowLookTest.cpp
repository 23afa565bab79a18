// The window as it looks: with the designed face every control stands exactly as designed;
// with any face every caption shows whole and no two controls overlap; and the window
// keeps its own light colours on a dark desktop.
#include "DesignedControls.h"
#include "FormTestSupport.h"
#include "game/Texts.h"
#include "ui/DesignFont.h"
#include "ui/GroupBox.h"
#include "ui/PirokelUnit.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace {

const QString DesignFamily = QStringLiteral("MS Sans Serif");

// The face this run is set up to give the window (the test's environment says which).
QString ExpectedFamily()
{
    return qEnvironmentVariable("PIROKEL_TEST_FACE", DesignFamily);
}

int TextWidth(const QFont& font, const QString& text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// The lightness of the drawn pixel at a point given in the widget's own pixels.
int Lightness(const QImage& image, QPoint point)
{
    return QColor(image.pixel((QPointF(point) * image.devicePixelRatio()).toPoint())).lightness();
}

QStyleOptionButton ButtonOption(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return option;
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
    void DesignedGeometry_data();
    void DesignedGeometry();
    void ClientAreaIsAsDesigned();
    void CaptionsFitAndNothingOverlaps();
    void ColoursStayOnADarkDesktop();

private:
    QWidget* Control(const TDesignedControl& designed) const;
    static bool DesignFontInstalled() { return QFile::exists(QString::fromLatin1(DesignFontFile)); }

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
}

void TWindowLookTest::init()
{
    Form = std::make_unique<TPirokelForm>(Clock, Random, Messages);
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

void TWindowLookTest::CaptionsFitAndNothingOverlaps()
{
    QVERIFY(Form->width() >= 335 && Form->height() >= 532);
    for (const TDesignedControl& designed : DesignedControls) {
        QWidget* control = Control(designed);
        const QByteArray name(designed.Name);
        QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), name + " runs out of its parent");

        // No two controls on the same parent share a pixel.
        for (const TDesignedControl& other : DesignedControls)
            if (&other != &designed && other.InGroupBox == designed.InGroupBox)
                QVERIFY2(!control->geometry().intersects(Control(other)->geometry()),
                         name + " overlaps " + QByteArray(other.Name));

        const QFontMetrics metrics(control->font());
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            QStringList texts{label->text()};
            if (label == Form->DialogLabel)
                for (std::string_view text : Texts::StatusTexts)
                    texts.append(Q(text));
            for (const QString& text : texts) {
                QVERIFY2(TextWidth(label->font(), text) <= label->width(), qPrintable(text + " is cut"));
                QVERIFY2(metrics.height() <= label->height(), qPrintable(text + " is cut"));
            }
        } else if (const auto* radio = qobject_cast<const QRadioButton*>(control)) {
            // The caption fits beside the circle, below the group box's title.
            const QStyleOptionButton option = ButtonOption(radio);
            const QRect circle = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
            const QRect caption = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            const QSize text = radio->style()
                                   ->itemTextRect(metrics, QRect(), Qt::TextShowMnemonic, true, radio->text())
                                   .size();
            QVERIFY2(radio->rect().contains(circle), name);
            QVERIFY2(caption.left() > circle.right(), name);
            QVERIFY2(text.width() + 1 <= caption.width(), name + " has its caption cut");
            QVERIFY2(text.height() <= caption.height(), name + " has its caption cut");
            const QRect title = qobject_cast<const TGroupBox*>(Form->BegynderGroupBox)->TitleRect();
            const int textTop = radio->y() + caption.top() + (caption.height() - text.height()) / 2;
            QVERIFY2(textTop > title.bottom(), name + " runs into the group box's title");
        } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            // The caption inside the frame, with a pixel to spare each side.
            const QStyleOptionButton option = ButtonOption(button);
            const QRect inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QSize text = button->style()
                                   ->itemTextRect(metrics, QRect(), Qt::TextShowMnemonic, true, button->text())
                                   .size();
            QVERIFY2(text.width() + 2 <= inside.width(), name + " has its caption on its frame");
            QVERIFY2(text.height() <= inside.height(), name + " has its caption cut");
        } else if (const auto* group = qobject_cast<const TGroupBox*>(control)) {
            // The title on the frame's top line, with the frame showing on both sides of it.
            const QRect title = group->TitleRect();
            QVERIFY(title.width() >= metrics.horizontalAdvance(group->title()));
            QVERIFY2(title.left() > 0 && title.right() + title.left() < group->width(), name + " has its title cut");
        }
    }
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
        TPirokelForm form(Clock, Random, Messages);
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

QTEST_MAIN(TWindowLookTest)
#include "WindowLookTest.moc"
