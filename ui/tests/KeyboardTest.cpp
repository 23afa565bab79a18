// Play without a mouse: the sticks in the focus chain, Space and Enter to take, arrow keys
// to move between sticks, focus that survives a taken stick, Ctrl+Enter to end the turn
// and Ctrl+Q to quit from anywhere, and what a screen reader is told about the sticks.
#include "FormTestSupport.h"
#include "game/tests/DesignedTexts.h"
#include "game/tests/Solver.h"
#include "ui/PirokelUnit.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

// Counts the close events a window is sent, as the title bar's close button sends them.
class TCloseEvents : public QObject {
public:
    int Seen = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        Seen += event->type() == QEvent::Close ? 1 : 0;
        return false;
    }
};

class TKeyboardTest : public QObject, private TFormFixture {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { Form.reset(); }

    void ArrowKeysMoveBetweenStandingSticks_data();
    void ArrowKeysMoveBetweenStandingSticks();
    void SpaceAndEnterActAsALeftClick();
    void TakenStickPassesTheFocusOn();
    void FocusFrameShowsOnlyForTheKeyboard();
    void SticksTellAScreenReaderWhatTheyAre();
    void CtrlEnterEndsTheTurnFromAnywhere_data();
    void CtrlEnterEndsTheTurnFromAnywhere();
    void CtrlQClosesTheWindowFromAnywhere_data();
    void CtrlQClosesTheWindowFromAnywhere();
    void WholeGameByKeyboardAlone();

private:
    // Tab on until the given widget has the focus; a user sees where it is.
    void TabTo(QWidget* target);
    // "Dig" chosen and "Start" pressed, by keyboard.
    void UserBegins();
};

void TKeyboardTest::TabTo(QWidget* target)
{
    for (int presses = 0; presses < 40 && QApplication::focusWidget() != target; ++presses)
        Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), target);
}

void TKeyboardTest::UserBegins()
{
    TabTo(Form->ComputerRadioButton);
    Key(Qt::Key_Right); // the arrow moves the choice within the group
    QVERIFY(Form->DigRadioButton->isChecked());
    TabTo(Form->StartButton);
    Key(Qt::Key_Space);
    QCOMPARE(Form->DialogLabel->text(), Q(DesignedTexts::MakeFirstMove));
}

void TKeyboardTest::ArrowKeysMoveBetweenStandingSticks_data()
{
    QTest::addColumn<QList<unsigned>>("taken"); // taken first, all from one row
    QTest::addColumn<unsigned>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<unsigned>("to");

    QTest::newRow("right along the row") << QList<unsigned>{} << 1u << int(Qt::Key_Right) << 2u;
    QTest::newRow("left along the row") << QList<unsigned>{} << 12u << int(Qt::Key_Left) << 11u;
    QTest::newRow("right at the row's end stays") << QList<unsigned>{} << 7u << int(Qt::Key_Right) << 7u;
    QTest::newRow("left past taken sticks") << QList<unsigned>{2, 3} << 4u << int(Qt::Key_Left) << 1u;
    QTest::newRow("right past taken sticks") << QList<unsigned>{5, 6} << 4u << int(Qt::Key_Right) << 7u;
    QTest::newRow("down to the nearest below") << QList<unsigned>{} << 1u << int(Qt::Key_Down) << 8u;
    QTest::newRow("up to the nearest above") << QList<unsigned>{} << 9u << int(Qt::Key_Up) << 3u;
    QTest::newRow("down from the middle") << QList<unsigned>{} << 14u << int(Qt::Key_Down) << 16u;
    QTest::newRow("up over an emptied row") << QList<unsigned>{13, 14, 15} << 16u << int(Qt::Key_Up) << 10u;
    QTest::newRow("down from the last row stays") << QList<unsigned>{} << 16u << int(Qt::Key_Down) << 16u;
    QTest::newRow("up from the first row stays") << QList<unsigned>{} << 4u << int(Qt::Key_Up) << 4u;
}

void TKeyboardTest::ArrowKeysMoveBetweenStandingSticks()
{
    QFETCH(QList<unsigned>, taken);
    QFETCH(unsigned, from);
    QFETCH(int, key);
    QFETCH(unsigned, to);

    UserBegins();
    if (!taken.isEmpty()) {
        Stick(taken.front())->setFocus();
        Key(Qt::Key_Space); // binds the row
        for (unsigned n : taken) {
            Stick(n)->setFocus();
            Key(Qt::Key_Space);
            QVERIFY(Stick(n)->isHidden());
        }
    }
    Stick(from)->setFocus();
    Key(Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), Stick(to));
}

void TKeyboardTest::SpaceAndEnterActAsALeftClick()
{
    UserBegins();
    TabTo(Stick(1));
    Key(Qt::Key_Return);
    QCOMPARE(Form->GameState().ChosenRow, 1); // the first take of a turn only binds the row
    QVERIFY(!Stick(1)->isHidden());
    Key(Qt::Key_Space);
    QVERIFY(Stick(1)->isHidden());
    QCOMPARE(Form->GameState().RowCount[1], 6);

    // The same rules as the mouse: another row gives the same message.
    Key(Qt::Key_Down);
    Key(Qt::Key_Enter);
    QCOMPARE(Messages.Texts, QStringList(Q(DesignedTexts::OnlyOneRow)));
    QCOMPARE(Form->GameState().RowCount[2], 5);
    QCOMPARE(Form->GameState().MouseDownStamp, 0); // the keyboard leaves the mouse's stamps alone

    // A held key takes one stick, not one per repeat.
    Key(Qt::Key_Up);
    QTest::sendKeyEvent(QTest::KeyAction::Press, Form->windowHandle(), Qt::Key_Space, ' ', {});
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(QApplication::focusWidget(), &repeat); // lands on the next stick
    QTest::sendKeyEvent(QTest::KeyAction::Release, Form->windowHandle(), Qt::Key_Space, ' ', {});
    QCOMPARE(Form->GameState().RowCount[1], 5);
}

void TKeyboardTest::TakenStickPassesTheFocusOn()
{
    UserBegins();
    Stick(6)->setFocus();
    Key(Qt::Key_Space);
    Key(Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), Stick(7)); // to the right first
    Key(Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), Stick(5)); // then to the left

    // The computer's take moves the focus on too. From (5, 5, 3, 1) its only winning move
    // takes sticks 13 and 14, so the focus on stick 13 ends on stick 15.
    Stick(13)->setFocus();
    Form->MitTraekButton->click();
    QCOMPARE(Form->GameState().RowCount[3], 1);
    QCOMPARE(QApplication::focusWidget(), Stick(15));
}

void TKeyboardTest::FocusFrameShowsOnlyForTheKeyboard()
{
    const QImage plain = Stick(9)->grab().toImage();
    Stick(9)->setFocus(Qt::TabFocusReason);
    const QImage framed = Stick(9)->grab().toImage();
    QVERIFY(plain != framed);
    // Across the middle: outline, one yellow pixel, two of the frame, yellow within; and the
    // same from the right.
    const int y = framed.height() / 2;
    const int right = framed.width() - 1;
    const QColor yellow = QColor::fromRgb(clYellow);
    // clang-format off
    for (const auto& [x, colour] : std::initializer_list<std::pair<int, QColor>>{
             {0, Qt::black}, {1, yellow}, {2, TShape::FocusFrameColor}, {3, TShape::FocusFrameColor}, {4, yellow},
             {right, Qt::black}, {right - 1, yellow}, {right - 2, TShape::FocusFrameColor},
             {right - 3, TShape::FocusFrameColor}, {right - 4, yellow}})
        QCOMPARE(framed.pixelColor(x, y), colour);
    // clang-format on

    // A mouse click does not give a stick the focus, so its look is the mouse's as before.
    Form->NytSpilButton->setFocus();
    QTest::mouseClick(Form->windowHandle(), Qt::LeftButton, {}, CentreInWindow(Stick(3)));
    QCOMPARE(QApplication::focusWidget(), Form->NytSpilButton);
}

void TKeyboardTest::SticksTellAScreenReaderWhatTheyAre()
{
    QAccessibleInterface* stick = QAccessible::queryAccessibleInterface(Stick(9));
    QVERIFY(stick != nullptr);
    QCOMPARE(stick->text(QAccessible::Name), QStringLiteral("Tændstik 9, række 2"));
    QCOMPARE(stick->role(), QAccessible::Button);
    QCOMPARE(QAccessible::queryAccessibleInterface(Stick(16))->text(QAccessible::Name),
             QStringLiteral("Tændstik 16, række 4"));

    // Pressing it is a left click.
    UserBegins();
    QAccessibleActionInterface* actions = stick->actionInterface();
    QVERIFY(actions != nullptr);
    QCOMPARE(actions->actionNames(), QStringList(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(Form->GameState().ChosenRow, 2);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(Stick(9)->isHidden());
    QVERIFY(stick->state().invisible);
}

// The computer begins from the lost opening; the player beats it with the keyboard alone.
void TKeyboardTest::CtrlEnterEndsTheTurnFromAnywhere_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("on a stick, Ctrl+Return") << "Shape1" << int(Qt::Key_Return) << ctrl;
    QTest::newRow("on a stick, keypad Ctrl+Enter") << "Shape1" << int(Qt::Key_Enter) << int(ctrl | Qt::KeypadModifier);
    QTest::newRow("on Start, Ctrl+Return") << "StartButton" << int(Qt::Key_Return) << ctrl;
    QTest::newRow("on the radio button, Ctrl+Return") << "DigRadioButton" << int(Qt::Key_Return) << ctrl;
}

// So a keyboard player need not Tab back past the sticks to "Mit træk".
void TKeyboardTest::CtrlEnterEndsTheTurnFromAnywhere()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    UserBegins();
    QWidget* focused = Form->findChild<QWidget*>(focus);
    focused->setFocus(Qt::TabFocusReason);

    // Before a take it is "Mit træk" pressed too early: the message, nothing more.
    Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Messages.Texts, QStringList{Q(DesignedTexts::TakeAtLeastOne)});
    QCOMPARE(Form->GameState().SticksLeft, 16);

    Stick(16)->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Space); // binds row 4
    Key(Qt::Key_Space); // takes its stick
    QCOMPARE(Form->GameState().SticksLeft, 15);
    focused->setFocus(Qt::TabFocusReason);
    Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(Form->GameState().SticksLeft < 15);
    QVERIFY(!Form->GameState().ComputerToMove);
}

void TKeyboardTest::CtrlQClosesTheWindowFromAnywhere_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("started");
    QTest::newRow("on a stick, in a game") << "Shape7" << true;
    QTest::newRow("on Start, before a game") << "StartButton" << false;
    QTest::newRow("on the radio button, in a game") << "DigRadioButton" << true;
}

// As the title bar's button closes it: the last window closed, which ends the program.
void TKeyboardTest::CtrlQClosesTheWindowFromAnywhere()
{
    QFETCH(QString, focus);
    QFETCH(bool, started);
    if (started)
        UserBegins();
    Form->findChild<QWidget*>(focus)->setFocus(Qt::TabFocusReason);
    TCloseEvents closes;
    Form->installEventFilter(&closes);
    QVERIFY(Form->isVisible());

    Key(Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(closes.Seen, 1);
    QVERIFY(!Form->isVisible()); // the close was taken
    QVERIFY(!Form->windowHandle()->isVisible());
    QVERIFY(Messages.Texts.isEmpty());
}

void TKeyboardTest::WholeGameByKeyboardAlone()
{
    TSolver solver;
    TabTo(Form->StartButton);
    Key(Qt::Key_Space);
    QCOMPARE(Form->DialogLabel->text(), Q(DesignedTexts::MakeNextMove));
    for (int turn = 0; Form->GameState().SticksLeft > 0; ++turn) {
        QVERIFY2(turn < StickTotal, "the game does not end"); // a fault must fail, not loop
        const auto [row, take] = solver.WinningMove(RowCounts(*Form));
        QVERIFY(take > 0);
        // Into the sticks, then up or down to the row.
        for (int presses = 0; presses < 40 && qobject_cast<TShape*>(QApplication::focusWidget()) == nullptr; ++presses)
            Key(Qt::Key_Tab);
        const auto focusedRow = [] {
            auto* focused = qobject_cast<TShape*>(QApplication::focusWidget());
            return focused != nullptr ? RowOfStick(focused->objectName().mid(5).toUInt()) : 0u;
        };
        for (int presses = 0; presses < 4 && focusedRow() != row + 1; ++presses)
            Key(focusedRow() > row + 1 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(focusedRow(), row + 1);
        Key(Qt::Key_Return);
        for (unsigned i = 0; i < take; ++i)
            Key(Qt::Key_Space);
        TabTo(Form->MitTraekButton);
        Key(Qt::Key_Space);
    }
    QCOMPARE(Form->DialogLabel->text(), Q(DesignedTexts::ComputerLost));
    QVERIFY(Messages.Texts.isEmpty());
}

QTEST_MAIN(TKeyboardTest)
#include "KeyboardTest.moc"
