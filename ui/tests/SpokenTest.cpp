// What a screen reader hears and shows in braille from the window, recorded at the
// accessibility layer: the lines it speaks (Qt 6.8 and later announce them; before, a
// hidden notification shown carries each), with their texts, over scripted games; and the
// opening line and the keys that tell a blind player the rules, the board and the last move.
#include "ScreenReaderSupport.h"
#include "game/tests/DesignedTexts.h"
#include "game/tests/Solver.h"
#include "ui/PirokelUnit.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <array>

namespace {

// The line for the computer's move between two boards.
QString MoveBetween(std::array<unsigned, 4> before, std::array<unsigned, 4> after)
{
    for (unsigned row = 1; row <= 4; ++row) {
        const unsigned taken = before[row - 1] - after[row - 1];
        if (taken == 1)
            return QStringLiteral("Computeren tog 1 tændstik fra række %1.").arg(row);
        if (taken > 1)
            return QStringLiteral("Computeren tog %1 tændstikker fra række %2.").arg(taken).arg(row);
    }
    return QStringLiteral("(no move)");
}

// The four rule lines as the window shows them, read as one text.
const QString RulesSpoken = QStringLiteral(
    "Spillet spilles ved at fjerne så mange tændstikker man ønsker, fra een af de 4 rækker, dog mindst en "
    "tændstik. Den som trækker den sidste tændstik har tabt. Du fjerner en tændstik ved at klikke på den med "
    "med musen. Afslut dit træk ved at trykke på \"Mit træk\".");
const QString KeysSpoken = QStringLiteral(
    "Ctrl+Enter afslutter dit træk. Ctrl+B siger, hvor mange der er tilbage i hver række. Ctrl+R gentager "
    "computerens sidste træk og statuslinjen. Mellemrum eller Enter på en tændstik vælger først rækken og "
    "tager derefter tændstikker. Piletasterne flytter mellem tændstikkerne. Ctrl+Q afslutter spillet. F1 giver "
    "denne hjælp.");
const QString OpeningHint = QStringLiteral("Tryk F1 for at høre reglerne og tasterne.");

} // namespace

class TSpokenTest : public QObject, private TListeningWindow {
    Q_OBJECT

private slots:
    void initTestCase() { ListenAsAScreenReader(); }
    void init() { OpenWindow(); }
    void cleanup() { Form.reset(); }

    void UserBeginsAndLoses();
    void ComputerBeginsAndLoses();
    void GivingUpIsSpoken();
    void NoticesAreNeverSeen();
    void CtrlBSaysTheBoard();
    void LinesAreKeptBeforeAnythingHasTheFocus();
    void SticksAreSaidByTheirNameAlone();
    void OpeningLineOnceAtTheFirstActivation();
    void OpeningLineSaysTheStatusAsItStands();
    void F1SaysTheRulesAndTheKeysFromAnywhere_data();
    void F1SaysTheRulesAndTheKeysFromAnywhere();
    void F1TakesTheRulesFromTheLabels();
    void CtrlRSaysTheLastMoveAndTheStatus();
    void LargerTextSaysNothing();

private:
    // Binds the row with its first standing stick, then takes sticks from its end.
    void TakeByScreenReader(unsigned row, unsigned take)
    {
        TakeFromRow(
            row, take, [this](unsigned n) { ScreenReaderPress(Stick(n)); },
            [row] { ExpectSpoken({QStringLiteral("Række %1 er valgt.").arg(row)}); });
    }
};

// The player binds row 2 by a screen reader's press, takes two sticks by key and press,
// and ends the turn; the computer answers. Then the player takes a stick a turn, on a
// board the computer wins, until taking the last one.
void TSpokenTest::UserBeginsAndLoses()
{
    UserBegins();
    ScreenReaderPress(Stick(9));
    ExpectSpoken({"Række 2 er valgt."});
    Stick(9)->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Space);
    ScreenReaderPress(Stick(10));
    ScreenReaderPress(Stick(1)); // another row: its message, and nothing spoken
    QCOMPARE(Messages.Texts, QStringList{Q(DesignedTexts::OnlyOneRow)});
    ExpectSpoken({});

    // Rows 7, 3, 3, 1 in the order 1, 2, 3, 4: 6 from row 1 wins.
    Random.Next = 0;
    Key(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(RowCounts(*Form), (std::array<unsigned, 4>{1, 3, 3, 1}));
    ExpectSpoken({"Computeren tog 6 tændstikker fra række 1.", "Lav dit næste træk"});

    for (;;) {
        unsigned row = 1;
        while (Form->GameState().RowCount[row] == 0)
            ++row;
        TakeByScreenReader(row, 1);
        if (QTest::currentTestFailed() || Form->GameState().GameOver)
            break;
        const std::array<unsigned, 4> before = RowCounts(*Form);
        Form->MitTraekButton->click();
        ExpectSpoken({MoveBetween(before, RowCounts(*Form)), "Lav dit næste træk"});
    }
    // Said without the text's trailing space.
    ExpectSpoken({"Du har tabt!"});
}

// From the opening the computer has no winning move: a random 5 from row 1 (order 1, 2, 3,
// 4, then a draw of 4). The player then wins, and the computer takes the last stick.
void TSpokenTest::ComputerBeginsAndLoses()
{
    Form->StartButton->click();
    QCOMPARE(RowCounts(*Form), (std::array<unsigned, 4>{2, 5, 3, 1}));
    ExpectSpoken({"Computeren tog 5 tændstikker fra række 1.", "Lav dit næste træk"});

    TSolver solver;
    QStringList last;
    while (Form->GameState().SticksLeft > 0) {
        const auto [row, take] = solver.WinningMove(RowCounts(*Form));
        QVERIFY(take > 0);
        TakeByScreenReader(row + 1, take);
        if (QTest::currentTestFailed())
            return;
        const std::array<unsigned, 4> before = RowCounts(*Form);
        Form->MitTraekButton->click();
        last = SpokenTexts();
        QCOMPARE(last.size(), 2);
        QCOMPARE(last[0], MoveBetween(before, RowCounts(*Form)));
        ExpectBrailled();
        Spoken.clear();
    }
    QVERIFY(last[0].startsWith("Computeren tog 1 tændstik fra række "));
    QCOMPARE(last[1], QStringLiteral("OK Jeg tabte"));
}

void TSpokenTest::GivingUpIsSpoken()
{
    Form->GiverOpButton->click();
    Form->GiverOpButton->click(); // the same text again is said again
    ExpectSpoken({"OK, du ville alligevel tabe!", "OK, du ville alligevel tabe!"});
    Form->StartButton->click(); // the game is over: nothing moves, nothing is said
    ExpectSpoken({});
}

void TSpokenTest::NoticesAreNeverSeen()
{
    Form->StartButton->click();
    const std::array<unsigned, 4> afterMove = RowCounts(*Form);
    Form->GiverOpButton->click();
    QCOMPARE(Spoken.size(), 3u);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Announced from the focus, which Orca never drops: nothing is made to carry them.
    for (const TSpoken& line : Spoken)
        QCOMPARE(line.Source, static_cast<QObject*>(Form->focusWidget()));
    QCOMPARE(NoticesShown, 0);
    QCOMPARE(Form->findChildren<QWidget*>(QStringLiteral("Notice")).size(), 0);
#else
    QVERIFY(Spoken[0].Source != Spoken[1].Source);
    QVERIFY(Spoken[1].Source != Spoken[2].Source);
    for (const TSpoken& line : Spoken) {
        auto* notice = qobject_cast<QWidget*>(line.Source);
        QVERIFY(notice != nullptr);
        // Under a status bar, so that Orca says no role word before the line.
        QWidget* bar = notice->parentWidget();
        QVERIFY(bar != nullptr && bar->parentWidget() == Form.get());
        QCOMPARE(QAccessible::queryAccessibleInterface(bar)->role(), QAccessible::StatusBar);
        QList<QWidget*> parts = bar->findChildren<QWidget*>();
        parts.append(bar);
        for (QWidget* part : parts) {
            QVERIFY(!part->isVisible());
            QCOMPARE(part->focusPolicy(), Qt::NoFocus);
        }
    }
#endif
    ExpectSpoken({MoveBetween({7, 5, 3, 1}, afterMove), "Lav dit næste træk",
                  "OK, du ville alligevel tabe!"});
}

// The desktop's text made larger while a game runs: the window is laid out anew and says
// nothing of it, and the focus stays where the player left it. What the next key says comes
// first: nothing was queued before it.
void TSpokenTest::LargerTextSaysNothing()
{
    UserBegins();
    Stick(9)->setFocus(Qt::TabFocusReason);
    const QSize before = Form->size();
    TextScale.Set(1.5);
    QVERIFY(Form->width() > before.width() && Form->height() > before.height());
    QCOMPARE(QApplication::focusWidget(), Stick(9));
    Key(Qt::Key_B, Qt::ControlModifier);
    QTRY_VERIFY(!Spoken.empty());
    ExpectSpoken({"Tilbage: 7 i række 1, 5 i række 2, 3 i række 3, 1 i række 4."});
}

void TSpokenTest::CtrlBSaysTheBoard()
{
    Key(Qt::Key_B, Qt::ControlModifier);
    ExpectSpoken({"Tilbage: 7 i række 1, 5 i række 2, 3 i række 3, 1 i række 4."});
    Form->StartButton->click(); // a random 5 from row 1
    Spoken.clear();
    Key(Qt::Key_B, Qt::ControlModifier);
    ExpectSpoken({"Tilbage: 2 i række 1, 5 i række 2, 3 i række 3, 1 i række 4."});
}

// Before anything in the window has the focus a line comes from the window itself, which
// Orca keeps as it keeps the focus's, being a frame.
void TSpokenTest::LinesAreKeptBeforeAnythingHasTheFocus()
{
    Form->focusWidget()->clearFocus();
    QCOMPARE(Form->focusWidget(), nullptr);
    Key(Qt::Key_B, Qt::ControlModifier);
    Key(Qt::Key_B, Qt::ControlModifier);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QCOMPARE(Spoken.size(), std::size_t(2));
    QCOMPARE(Spoken[1].Source, static_cast<QObject*>(Form.get()));
#endif
    const QString board = QStringLiteral("Tilbage: 7 i række 1, 5 i række 2, 3 i række 3, 1 i række 4.");
    ExpectSpoken({board, board});
}

// The keys are told once, by F1 and the opening hint; a stick that carried them would have
// them read again on every move of the focus.
void TSpokenTest::SticksAreSaidByTheirNameAlone()
{
    for (unsigned n = 1; n <= StickTotal; ++n) {
        QAccessibleInterface* stick = QAccessible::queryAccessibleInterface(Stick(n));
        QVERIFY(stick != nullptr);
        QCOMPARE(stick->text(QAccessible::Name), QStringLiteral("Tændstik %1, række %2").arg(n).arg(RowOfStick(n)));
        QCOMPARE(stick->text(QAccessible::Description), QString());
    }
}

// The status line and the hint to F1, once: not again when the focus leaves the window
// and comes back.
void TSpokenTest::OpeningLineOnceAtTheFirstActivation()
{
    QCOMPARE(Opening, (QStringList{"Vælg spiller og tryk på start for at begynde.", OpeningHint}));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    QTest::qWait(50);
    ExpectSpoken({});
}

void TSpokenTest::OpeningLineSaysTheStatusAsItStands()
{
    Form.reset();
    TPirokelForm form({Clock, Random, Messages});
    form.GiverOpButton->click();
    Spoken.clear();
    ShowAndHear(form);
    ExpectSpoken({"OK, du ville alligevel tabe!", OpeningHint});
}

void TSpokenTest::F1SaysTheRulesAndTheKeysFromAnywhere_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("on a stick") << "Shape9";
    QTest::newRow("on a button") << "StartButton";
    QTest::newRow("on a radio button") << "ComputerRadioButton";
}

// Nothing changes but what is heard: the game, the focus and the look stay.
void TSpokenTest::F1SaysTheRulesAndTheKeysFromAnywhere()
{
    QFETCH(QString, focus);
    UserBegins();
    QWidget* focused = Form->findChild<QWidget*>(focus);
    focused->setFocus(Qt::TabFocusReason);
    const TGameState before = Form->GameState();
    const QImage look = Form->grab().toImage();
    Key(Qt::Key_F1);
    ExpectSpoken({RulesSpoken, KeysSpoken});
    QCOMPARE(Form->focusWidget(), focused);
    QVERIFY(Form->GameState() == before);
    QCOMPARE(Form->grab().toImage(), look);
}

// So the rules heard can never drift from the rules shown.
void TSpokenTest::F1TakesTheRulesFromTheLabels()
{
    Form->Label2->setText(QStringLiteral("  af de 4 rækker,  "));
    Key(Qt::Key_F1);
    QCOMPARE(Spoken.size(), std::size_t(2));
    QVERIFY2(Spoken[0].Text.contains(QStringLiteral("fra een af de 4 rækker, tændstik har tabt.")),
             qPrintable(Spoken[0].Text));
}

// Ctrl+R: the computer's last move of this game, when it has moved, then the status line.
void TSpokenTest::CtrlRSaysTheLastMoveAndTheStatus()
{
    Key(Qt::Key_R, Qt::ControlModifier);
    ExpectSpoken({"Vælg spiller og tryk på start for at begynde."});

    Form->StartButton->click(); // a random 5 from row 1
    Spoken.clear();
    const TGameState before = Form->GameState();
    Key(Qt::Key_R, Qt::ControlModifier);
    ExpectSpoken({"Computeren tog 5 tændstikker fra række 1.", "Lav dit næste træk"});
    QVERIFY(Form->GameState() == before);

    // Told again after a take of the player's, until the computer's next move replaces it.
    TakeByScreenReader(2, 1);
    Spoken.clear();
    Key(Qt::Key_R, Qt::ControlModifier);
    ExpectSpoken({"Computeren tog 5 tændstikker fra række 1.", "Lav dit næste træk"});

    // A new game forgets the last one's move, by the button as by the reset itself.
    Form->NytSpilButton->click();
    Key(Qt::Key_R, Qt::ControlModifier);
    ExpectSpoken({"Lav dit næste træk"});
    Form->StartButton->click();
    Form->FormCreate();
    Spoken.clear();
    Key(Qt::Key_R, Qt::ControlModifier);
    ExpectSpoken({"Lav dit næste træk"});
    UserBegins();
    Key(Qt::Key_R, Qt::ControlModifier);
    ExpectSpoken({"Lav dit første træk"});
}

QTEST_MAIN(TSpokenTest)
#include "SpokenTest.moc"
