// Random play through the real window: presses and releases on the sticks with random
// held times, clicks on every button, real message boxes answered. The window must never
// block, and what it shows must match the game after every event.
#include "FormTestSupport.h"
#include "game/tests/DesignedTexts.h"
#include "ui/PirokelUnit.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <random>

namespace {

// The real modal box, answered with OK as soon as its own event loop runs.
class TAnsweredBox final : public TMessagePresenter {
public:
    // The timer is set before the box opens because the real box holds this call until it is
    // closed; the click can only come from inside the box's own event loop.
    void ShowInformation(QWidget* parent, const QString& text) override
    {
        QTimer::singleShot(0, [this] {
            // With no modal widget, or one that is no message box, the cast gives null and nothing
            // is counted, so Answered falls behind Shown and the test's comparison fails.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++Answered;
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        Box.ShowInformation(parent, text);
        ++Shown;
        LastText = text;
    }

    TInformationBox Box;
    int Shown = 0;
    int Answered = 0;
    QString LastText;
};

} // namespace

class TRandomPlayTest : public QObject {
    Q_OBJECT

private slots:
    void RandomPlayKeepsWindowAndGameInStep();
};

void TRandomPlayTest::RandomPlayKeepsWindowAndGameInStep()
{
    // Declared before the form, these three are destroyed after it.
    TTestClock clock;
    TStdRandom random;
    TAnsweredBox messages;
    TPirokelForm form({clock, random, messages});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Asked for after show(), since a widget has no window handle until its native window exists.
    QWindow* window = form.windowHandle();

    QStringList statusTexts;
    for (std::string_view text : DesignedTexts::StatusTexts)
        statusTexts.append(Q(text));
    const QStringList messageTexts{Q(DesignedTexts::TakeAtLeastOne), Q(DesignedTexts::OnlyOneRow)};
    QPushButton* const buttons[] = {form.StartButton, form.MitTraekButton, form.GiverOpButton, form.NytSpilButton};
    // Left stands three times in five, so two presses in five come from another button.
    const Qt::MouseButton mouseButtons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                            Qt::MiddleButton};

    // The fixed seed repeats the same draws on every run; an added or removed draw shifts all the
    // later ones.
    std::mt19937 engine(2024);
    const auto draw = [&engine](unsigned n) { return static_cast<int>(engine() % n); };
    int games = 1;
    int event = 0;
    // A click on NytSpilButton counts as a game even in the middle of one; the loop ends when the
    // count reaches 301.
    for (; games <= 300; ++event) {
        // The checks after the event read s.Removed again, so s must refer to the live state, not
        // to a copy.
        const TGameState& s = form.GameState();
        const bool finished = s.GameOver || (s.GameStarted && s.SticksLeft == 0);
        const int roll = draw(100);
        QString what;
        clock.Advance(draw(3000));
        // A finished game gets a new one on half the rolls; the others still poke at it: 50 to 69
        // a stick, 70 to 89 a button, 90 to 99 a radio button.
        if (finished && roll < 50) {
            what = QStringLiteral("Nyt Spil");
            QTest::mouseClick(form.NytSpilButton, Qt::LeftButton);
            ++games;
        } else if (roll < 70) {
            TShape* stick = StickNamed(form, 1 + draw(StickTotal));
            const Qt::MouseButton button = mouseButtons[draw(5)];
            // Three holds in four last under 500 ms, the fourth up to 1999 ms, all on the test's
            // clock without waiting.
            const int held = draw(4) != 0 ? draw(500) : draw(2000);
            what = QStringLiteral("%1 held %2 ms").arg(stick->objectName()).arg(held);
            // Aimed where the stick stands, taken or not: a taken one lets the press through.
            const QPoint at = CentreInWindow(stick);
            QTest::mousePress(window, button, {}, at);
            clock.Advance(held);
            // One release in four lands 40 to the right of the press and 30 below it.
            QTest::mouseRelease(window, button, {}, draw(4) == 0 ? at + QPoint(40, 30) : at);
        } else if (roll < 90) {
            // clang-format off
            QPushButton* button = buttons[roll < 74 ? 0 : roll < 86 ? 1 : roll < 88 ? 2 : 3];
            // clang-format on
            what = button->objectName();
            QTest::mouseClick(button, Qt::LeftButton);
            games += button == form.NytSpilButton;
        } else {
            QRadioButton* radio = roll < 95 ? form.ComputerRadioButton : form.DigRadioButton;
            what = radio->objectName();
            QTest::mouseClick(radio, Qt::LeftButton);
        }

        const QByteArray where = QStringLiteral("event %1: %2").arg(event).arg(what).toUtf8();
        for (unsigned n = 1; n <= StickTotal; ++n) {
            TShape* stick = StickNamed(form, n);
            QVERIFY2(stick->isVisible() == !s.Removed[n], where.constData());
        }
        // This checks only that the text is a designed one, not that it suits the state.
        QVERIFY2(statusTexts.contains(form.DialogLabel->text()), where.constData());
        QVERIFY2(form.ComputerRadioButton->isChecked() != form.DigRadioButton->isChecked(), where.constData());
        QVERIFY2(QApplication::activeModalWidget() == nullptr, where.constData());
        QCOMPARE(messages.Answered, messages.Shown);
        if (messages.Shown > 0)
            QVERIFY2(messageTexts.contains(messages.LastText), where.constData());
    }
    qInfo("random play: %d events, %d games, %d message boxes answered", event, games - 1, messages.Answered);
    // Without a box shown, the checks of the message texts would have passed without running.
    QVERIFY2(messages.Shown > 0, "random play should meet the rule breaches too");
}

QTEST_MAIN(TRandomPlayTest)
#include "RandomPlayTest.moc"
