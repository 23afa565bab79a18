// The real window driven as a player would: mouse presses and releases on the sticks,
// clicks on the buttons, with the clock faked so the held time of each press is exact.
#include "DesignedControls.h"
#include "FormTestSupport.h"
#include "game/tests/DesignedTexts.h"
#include "game/tests/Solver.h"
#include "ui/PirokelUnit.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

// Each test gets a fresh window from init(), acts on its sticks and buttons, and compares three
// things: the widgets, the copy of the rules' state in Form->GameState(), and the texts gathered
// in Messages. Most game tests first click DigRadioButton and StartButton, so the user moves
// first. After that the first short click on a stick binds its row and the next one takes a stick,
// so the order of the clicks matters. The whole-game tests also compare every stick with the state
// after each half turn.
class TPirokelFormTest : public QObject, private TFormFixture {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    // Qt Test runs this after each test and each data row, failed ones included, so no window
    // lives on into the next init().
    void cleanup() { Form.reset(); }

    // Qt Test calls a slot ending in _data to fill the table, then runs the slot of the same name
    // once per row.
    void DesignedControls_data();
    void DesignedControls();
    void EachDesignedControlOnceAndOfItsKind();
    void WindowAndFonts();
    void TabOrderIsAsDesignedThenTheSticks();
    void FirstStatusTextIsTheDesignedCaption();
    void ShortClickTakesAndLongPressDoesNot();
    void TurnOfTheMinute_data();
    void TurnOfTheMinute();
    void ReleaseAwayFromTheStickStillCounts();
    void OtherButtonsTakeNothing();
    void DoubleClickBindsAndTakes();
    void HiddenStickGetsNoEvents();
    void BreachesShowTheirMessages();
    void NameWithoutNumberIsReported_data();
    void NameWithoutNumberIsReported();
    void AltNStartsANewGame();
    void RealMessageBoxIsModalInformation();
    void WholeGameToAWin();
    void WholeGameToALoss();

private:
    void CheckWidgetsMatchTheGame();
};

// A stick is shown exactly while the game has not removed it; Removed is indexed by stick number,
// from 1. By default a failed QCOMPARE returns from this helper only: the test is marked failed,
// but its caller goes on.
void TPirokelFormTest::CheckWidgetsMatchTheGame()
{
    for (unsigned n = 1; n <= StickTotal; ++n)
        QCOMPARE(Stick(n)->isVisible(), !Form->GameState().Removed[n]);
}

void TPirokelFormTest::DesignedControls_data()
{
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry"); // labels: only the place, their size follows the text
    QTest::addColumn<QString>("caption");

    // The leading :: reaches the global table, which the test method of the same name hides inside
    // the class. Each row is named after its control, and the test uses that name to find the
    // widget.
    for (const TDesignedControl& designed : ::DesignedControls)
        QTest::newRow(designed.Name) << QString::fromLatin1(designed.InGroupBox ? "BegynderGroupBox" : "PirokelForm")
                                     << designed.Geometry << QString::fromUtf8(designed.Caption);
}

void TPirokelFormTest::DesignedControls()
{
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    QWidget* control = Form->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), parentName);
    // Both positions are relative to the parent, so a control in the group box is measured from
    // the box, not from the window.
    QCOMPARE(control->pos(), geometry.topLeft());

    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        // Sized to its text, the whole text inside the window.
        const QFontMetrics metrics(label->font());
        QVERIFY2(label->width() >= metrics.horizontalAdvance(caption), "the text is clipped");
        QVERIFY2(label->geometry().right() < Form->width(), "the label runs past the window");
        QVERIFY(label->height() >= metrics.height());
        return;
    }
    // Labels have returned by now, so place and size must both match exactly here.
    QCOMPARE(control->geometry(), geometry);
    // QAbstractButton covers push buttons and radio buttons alike. What is neither button nor
    // group box is taken to be a stick, which has a colour to compare instead of a caption.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        QCOMPARE(button->text(), caption);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        QCOMPARE(group->title(), caption);
    else
        QCOMPARE(qobject_cast<TShape*>(control)->BrushColor(), QColor(0xFF, 0xFF, 0x00));
}

// The 28 designed controls, each under its own name once, of the kind its name says.
void TPirokelFormTest::EachDesignedControlOnceAndOfItsKind()
{
    // The count is checked first because the loop only sees what the table holds: an entry dropped
    // from it would otherwise go unnoticed.
    QCOMPARE(std::size(::DesignedControls), std::size_t{28});
    for (const TDesignedControl& designed : ::DesignedControls) {
        const QByteArray name(designed.Name);
        const QList<QWidget*> found = Form->findChildren<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(found.size() == 1, name + " is there " + QByteArray::number(found.size()) + " times");
        const QWidget* control = found.first();
        // A stick is assumed unless the name says otherwise. "RadioButton" has to be tried before
        // "Button", since DigRadioButton ends with both and would otherwise be expected to be a
        // push button. Labels are matched with contains because names such as Label1 end in a
        // digit.
        bool ofItsKind = qobject_cast<const TShape*>(control) != nullptr;
        if (name.contains("Label"))
            ofItsKind = qobject_cast<const QLabel*>(control) != nullptr;
        else if (name.endsWith("RadioButton"))
            ofItsKind = qobject_cast<const QRadioButton*>(control) != nullptr;
        else if (name.endsWith("Button"))
            ofItsKind = qobject_cast<const QPushButton*>(control) != nullptr;
        else if (name.endsWith("GroupBox"))
            ofItsKind = qobject_cast<const QGroupBox*>(control) != nullptr;
        QVERIFY2(ofItsKind, name + " is a " + control->metaObject()->className());
    }
    // Finds a surplus stick under a name outside the table, which the search by name above cannot
    // see.
    QCOMPARE(Form->findChildren<TShape*>().size(), qsizetype{StickTotal});
}

void TPirokelFormTest::WindowAndFonts()
{
    QCOMPARE(Form->windowTitle(), QStringLiteral("Pirokel"));
    // The designed client area, wider only where a label's text would not fit otherwise.
    int widest = 0;
    // QRect::right() is the last column inside the label, so 1 is added to get the first free one.
    for (const QLabel* label : Form->findChildren<QLabel*>())
        widest = std::max(widest, label->geometry().right() + 1);
    // Nine pixels stay free right of the widest label. With widest at 326 the width is still 335;
    // at 340 it becomes 349.
    QCOMPARE(Form->size(), QSize(std::max(335, widest + 9), 532));
    QCOMPARE(Form->pos(), QPoint(195, 11));
    QCOMPARE(Form->palette().color(QPalette::Window), QColor(0x00, 0xFF, 0xFF));

    // The designed face or its metric twin, really in use: the widths depend on it.
    const QStringList faces{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")};
    // QFontInfo tells which face was really matched, while font() only repeats what was asked for.
    QVERIFY2(faces.contains(QFontInfo(Form->font()).family()), qPrintable(QFontInfo(Form->font()).family()));
    // pointSize() is -1 for a font set in pixels, so 8 also shows that this size was given in
    // points.
    QCOMPARE(Form->font().pointSize(), 8);
    QCOMPARE(Form->Label1->font().pointSize(), 8);
    // The designed face's 12 points are its 20-pixel strike, asked for by pixel size.
    if (QFontInfo(Form->DialogLabel->font()).family() == faces[0])
        QCOMPARE(QFontInfo(Form->DialogLabel->font()).pixelSize(), 20);
    else
        QCOMPARE(Form->DialogLabel->font().pointSize(), 12);
}

void TPirokelFormTest::TabOrderIsAsDesignedThenTheSticks()
{
    // The controls that can take focus, in the order of the focus chain. (Qt takes the
    // unchecked radio button out of Tab's reach while the other is checked.)
    QList<QWidget*> order;
    QWidget* w = Form.get();
    do {
        if (w->focusPolicy() != Qt::NoFocus)
            order.append(w);
        // The focus chain is a ring, so the walk ends when it is back at the form. The test comes
        // after the step because the walk also starts there.
        w = w->nextInFocusChain();
    } while (w != Form.get());
    QList<QWidget*> designed{Form->ComputerRadioButton, Form->DigRadioButton, Form->MitTraekButton,
                             Form->StartButton, Form->GiverOpButton, Form->NytSpilButton};
    for (unsigned n = 1; n <= StickTotal; ++n)
        designed.append(Stick(n)); // the sticks come after the designed controls
    QCOMPARE(order, designed);
}

void TPirokelFormTest::FirstStatusTextIsTheDesignedCaption()
{
    QCOMPARE(Form->DialogLabel->text(), Q(DesignedTexts::ChoosePlayer));
    // With this default, StartButton alone lets the computer begin, which WholeGameToAWin relies
    // on.
    QVERIFY(Form->ComputerRadioButton->isChecked());
    QVERIFY(!Form->DigRadioButton->isChecked());
}

// Both steps, binding the row and taking the stick, are tried on stick 9 with a press of 600 ms,
// which must do nothing, and then with one of 120 ms, which must work.
void TPirokelFormTest::ShortClickTakesAndLongPressDoesNot()
{
    QTest::mouseClick(Form->DigRadioButton, Qt::LeftButton);
    QVERIFY(Form->DigRadioButton->isChecked());
    QTest::mouseClick(Form->StartButton, Qt::LeftButton);
    QCOMPARE(Form->DialogLabel->text(), Q(DesignedTexts::MakeFirstMove));

    ClickStick(9, 600);
    QCOMPARE(Form->GameState().ChosenRow, 0); // too long: not even the row is bound
    ClickStick(9, 120);
    QCOMPARE(Form->GameState().ChosenRow, 2);
    QVERIFY(Stick(9)->isVisible());
    ClickStick(9, 600);
    QVERIFY(Stick(9)->isVisible());
    ClickStick(9, 120);
    QVERIFY(!Stick(9)->isVisible());
    // RowCount is indexed by row number, from 1; row 2 starts with 5 sticks.
    QCOMPARE(Form->GameState().RowCount[2], 4);
}

void TPirokelFormTest::TurnOfTheMinute_data()
{
    QTest::addColumn<int>("pressSecond");
    QTest::addColumn<int>("pressMs");
    QTest::addColumn<int>("releaseSecond");
    QTest::addColumn<int>("releaseMs");
    QTest::addColumn<bool>("counts");
    // Time is counted within the minute: the press is at 59950 and the release at 50. The
    // difference is -59900, and adding 60000 gives the 100 ms held.
    QTest::newRow("100 ms across the minute") << 59 << 950 << 0 << 50 << true;
    // From 59000 to 500 is -58500, or 1500 ms once 60000 is added. Left negative, it would pass
    // for a short click, so this row must be refused.
    QTest::newRow("1.5 s across the minute") << 59 << 0 << 0 << 500 << false;
}

void TPirokelFormTest::TurnOfTheMinute()
{
    QFETCH(int, pressSecond);
    QFETCH(int, pressMs);
    QFETCH(int, releaseSecond);
    QFETCH(int, releaseMs);
    QFETCH(bool, counts);

    QTest::mouseClick(Form->DigRadioButton, Qt::LeftButton);
    QTest::mouseClick(Form->StartButton, Qt::LeftButton);
    // The press and release are sent singly, so that the clock can be set to an exact time before
    // each.
    Clock.Set(pressSecond, pressMs);
    MousePress(Stick(3));
    Clock.Set(releaseSecond, releaseMs);
    MouseRelease(CentreInWindow(Stick(3)));
    QCOMPARE(Form->GameState().ChosenRow, counts ? 1 : 0);
}

// The first click binds the row, so the second press is the one that takes. Qt sends the release
// to the widget that got the press, wherever the pointer is by then, so the stick still sees its
// click end.
void TPirokelFormTest::ReleaseAwayFromTheStickStillCounts()
{
    QTest::mouseClick(Form->DigRadioButton, Qt::LeftButton);
    QTest::mouseClick(Form->StartButton, Qt::LeftButton);
    ClickStick(13);
    Clock.Advance(1000);
    MousePress(Stick(13));
    Clock.Advance(100);
    MouseRelease(QPoint(320, 300)); // far off the stick, over the window's background
    QVERIFY(!Stick(13)->isVisible());
}

void TPirokelFormTest::OtherButtonsTakeNothing()
{
    QTest::mouseClick(Form->DigRadioButton, Qt::LeftButton);
    QTest::mouseClick(Form->StartButton, Qt::LeftButton);
    // A known start makes the stamp predictable: 20 s is 20000 ms, and ClickStick lets 1000 ms
    // pass before it presses, giving 21000.
    Clock.Set(20, 0);
    ClickStick(5, 120, Qt::RightButton);
    QCOMPARE(Form->GameState().MouseDownStamp, 21000); // the press is stamped all the same
    ClickStick(5, 120, Qt::MiddleButton);
    QCOMPARE(Form->GameState().ChosenRow, 0);
    // The left click binds the row, so the right click after it would take the stick if the button
    // were not looked at.
    ClickStick(5);
    ClickStick(5, 120, Qt::RightButton);
    QVERIFY(Stick(5)->isVisible());
    QVERIFY(Messages.Texts.isEmpty());
}

void TPirokelFormTest::DoubleClickBindsAndTakes()
{
    QTest::mouseClick(Form->DigRadioButton, Qt::LeftButton);
    QTest::mouseClick(Form->StartButton, Qt::LeftButton);

    // Make sure the second press really comes as a double-click event.
    struct TSeen : QObject {
        bool DoubleClick = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Remembers a double click once seen; returning false lets the event go on to the
            // stick, which must still act on it.
            DoubleClick = DoubleClick || event->type() == QEvent::MouseButtonDblClick;
            return false;
        }
    } seen;
    Stick(10)->installEventFilter(&seen);
    // The clock is not advanced between these events, so neither press counts as held too long.
    // The first binds row 2 and the second takes the stick.
    QTest::mouseDClick(Form->windowHandle(), Qt::LeftButton, {}, CentreInWindow(Stick(10)));
    QVERIFY(seen.DoubleClick);
    QVERIFY(!Stick(10)->isVisible());
    QCOMPARE(Form->GameState().RowCount[2], 4);
}

void TPirokelFormTest::HiddenStickGetsNoEvents()
{
    QTest::mouseClick(Form->DigRadioButton, Qt::LeftButton);
    QTest::mouseClick(Form->StartButton, Qt::LeftButton);
    ClickStick(16);
    ClickStick(16);
    QVERIFY(!Stick(16)->isVisible());
    // A copy, so the later click cannot change what it is compared with.
    const TGameState before = Form->GameState();
    ClickStick(16);
    // The stamps are compared one by one first because QCOMPARE prints both values, where the
    // whole-state check only says true or false.
    QCOMPARE(Form->GameState().MouseDownStamp, before.MouseDownStamp);
    QCOMPARE(Form->GameState().MouseUpStamp, before.MouseUpStamp);
    QVERIFY(Form->GameState() == before);
}

void TPirokelFormTest::BreachesShowTheirMessages()
{
    QTest::mouseClick(Form->DigRadioButton, Qt::LeftButton);
    QTest::mouseClick(Form->StartButton, Qt::LeftButton);
    // No stick has been taken yet, which gives the first message. Stick 9 then binds row 2, so
    // stick 1, in row 1, gives the second.
    QTest::mouseClick(Form->MitTraekButton, Qt::LeftButton);
    ClickStick(9);
    ClickStick(1);
    QCOMPARE(Messages.Texts, QStringList({Q(DesignedTexts::TakeAtLeastOne), Q(DesignedTexts::OnlyOneRow)}));
    QVERIFY(Stick(1)->isVisible());
}

void TPirokelFormTest::NameWithoutNumberIsReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("characters"); // what the message quotes after "no "
    QTest::newRow("a letter first") << QStringLiteral("ShapeX4") << QStringLiteral("X4");
    // A number followed by something else must not be read as stick 4.
    QTest::newRow("a letter after the digit") << QStringLiteral("Shape4X") << QStringLiteral("4X");
    // The characters next to the digits, '/' below "0" and ':' above "9".
    QTest::newRow("the character before 0") << QStringLiteral("Shape/4") << QStringLiteral("/4");
    QTest::newRow("the character after 9") << QStringLiteral("Shape4:") << QStringLiteral("4:");
    // No characters means none that is not a digit, so the empty case needs its own refusal. The
    // message then ends with its fixed text.
    QTest::newRow("nothing after Shape") << QStringLiteral("Shape") << QString();
}

// Only a name whose characters after "Shape" are all digits names a stick; any other is
// reported in the message, and no row is bound.
void TPirokelFormTest::NameWithoutNumberIsReported()
{
    QFETCH(QString, name);
    QFETCH(QString, characters);

    QTest::mouseClick(Form->DigRadioButton, Qt::LeftButton);
    QTest::mouseClick(Form->StartButton, Qt::LeftButton);
    // The name is changed on the living window, so the message can only quote it if it is read
    // after this point. From here the stick is reached through the member Shape4, which does not
    // depend on the name.
    Stick(4)->setObjectName(name);
    Clock.Advance(1000);
    MousePress(Form->Shape4);
    Clock.Advance(100);
    MouseRelease(CentreInWindow(Form->Shape4));
    QCOMPARE(Messages.Texts, QStringList(Q(DesignedTexts::TriedToTakeStick) + characters));
    QCOMPARE(Form->GameState().ChosenRow, 0);
}

void TPirokelFormTest::AltNStartsANewGame()
{
    QTest::mouseClick(Form->DigRadioButton, Qt::LeftButton);
    QTest::mouseClick(Form->StartButton, Qt::LeftButton);
    TakeFromRow(1, 3);
    QCOMPARE(Form->GameState().SticksLeft, 13);
    // Qt gives shortcuts only to the active window, so the key must wait until the form is active.
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    QTest::keyClick(Form->windowHandle(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(Form->GameState().SticksLeft, 16); // a mnemonic clicks after a short animation
    QCOMPARE(Form->GameState().ChosenRow, 0);
    QVERIFY(Form->ComputerRadioButton->isChecked());
    QVERIFY(!Form->DigRadioButton->isChecked());
    QCOMPARE(Form->DialogLabel->text(), Q(DesignedTexts::MakeFirstMove)); // the status keeps its text
    CheckWidgetsMatchTheGame();
}

void TPirokelFormTest::RealMessageBoxIsModalInformation()
{
    // The fixture's window gathers messages in Messages, so a window of its own is needed to see a
    // real box. The box is declared first and therefore outlives the form.
    TInformationBox box;
    TPirokelForm form({Clock, Random, box});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.DigRadioButton, Qt::LeftButton);
    QTest::mouseClick(form.StartButton, Qt::LeftButton);

    QString title, text;
    QList<QAbstractButton*> buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool modal = false;
    // The click on MitTraekButton blocks while the box is open, so the box can only be looked at
    // from a timer that runs in its event loop. Until it appears, each tick returns and the next
    // tries again.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (shown == nullptr)
            return;
        poll.stop();
        // The findings are stored and compared after the box has closed: a failed check in here
        // would return before the click on Ok and leave the box open, with the test hanging. Of
        // the button pointers only the number is used later.
        title = shown->windowTitle();
        text = shown->text();
        buttons = shown->buttons();
        icon = shown->icon();
        modal = shown->isModal();
        QTest::mouseClick(shown->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start();
    QTest::mouseClick(form.MitTraekButton, Qt::LeftButton); // returns once the box is closed

    QCOMPARE(title, QStringLiteral("Information"));
    QCOMPARE(text, Q(DesignedTexts::TakeAtLeastOne));
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(icon, QMessageBox::Information);
    QVERIFY(modal);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// The computer begins from a lost opening and a perfect player beats it.
void TPirokelFormTest::WholeGameToAWin()
{
    TSolver solver;
    // The opening rows 7, 5, 3 and 1 cancel out in binary (7^5 = 2, 2^3 = 1, 1^1 = 0), which is
    // why whoever moves first is lost against perfect play.
    QTest::mouseClick(Form->StartButton, Qt::LeftButton);
    QCOMPARE(Form->DialogLabel->text(), Q(DesignedTexts::MakeNextMove));
    // A game has at most 16 turns; a fault that stops the takes must fail, not loop.
    for (int turn = 0; Form->GameState().SticksLeft > 0; ++turn) {
        QVERIFY2(turn < StickTotal, "the game does not end");
        const auto [row, take] = solver.WinningMove(RowCounts(*Form));
        // A take of 0 would mean the player has no winning move left, so this holds the player to
        // a won position at every turn.
        QVERIFY(take > 0);
        // The solver counts rows from 0, TakeFromRow from 1.
        TakeFromRow(row + 1, take);
        CheckWidgetsMatchTheGame();
        // Passes the turn to the computer; its own takes must show on the sticks too, hence a
        // second check.
        QTest::mouseClick(Form->MitTraekButton, Qt::LeftButton);
        CheckWidgetsMatchTheGame();
    }
    QCOMPARE(Form->DialogLabel->text(), Q(DesignedTexts::ComputerLost));
    QVERIFY(Messages.Texts.isEmpty());
}

// The user begins from the lost opening and the computer never lets go.
void TPirokelFormTest::WholeGameToALoss()
{
    QTest::mouseClick(Form->DigRadioButton, Qt::LeftButton);
    QTest::mouseClick(Form->StartButton, Qt::LeftButton);
    for (int turn = 0; !Form->GameState().GameOver; ++turn) {
        QVERIFY2(turn < StickTotal, "the game does not end");
        // Guarantees a row that is not empty, so the search below ends inside the rows.
        QVERIFY(Form->GameState().SticksLeft > 0);
        unsigned row = 1;
        while (Form->GameState().RowCount[row] == 0)
            ++row;
        // One stick from the first row that has any: no plan is needed, as the computer should win
        // whatever the user plays. The take itself may end the game, and then the turn is not
        // passed on.
        TakeFromRow(row, 1);
        CheckWidgetsMatchTheGame();
        if (!Form->GameState().GameOver)
            QTest::mouseClick(Form->MitTraekButton, Qt::LeftButton);
        CheckWidgetsMatchTheGame();
    }
    QCOMPARE(Form->DialogLabel->text(), Q(DesignedTexts::UserLost));
    QVERIFY(Messages.Texts.isEmpty());
}

QTEST_MAIN(TPirokelFormTest)
#include "PirokelFormTest.moc"
