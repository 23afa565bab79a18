// A screen reader's actions on the window: presses and toggles asked in a burst act in the
// order asked, each once, and the buttons read as Qt presents them; and what the screen
// reader and the desktop read of the window and the radio buttons' group.
#include "ScreenReaderSupport.h"
#include "game/tests/DesignedTexts.h"
#include "ui/PirokelUnit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <initializer_list>
#include <memory>

class TAccessibleActionTest : public QObject, private TListeningWindow {
    Q_OBJECT

private slots:
    void initTestCase() { ListenAsAScreenReader(); }
    void init() { OpenWindow(); }
    void cleanup() { Form.reset(); }

    void BurstsActInTheOrderAsked_data();
    void BurstsActInTheOrderAsked();
    void ButtonsReadAsQtPresentsThem_data();
    void ButtonsReadAsQtPresentsThem();
    void WindowIsAFrameActiveWhileItIsTheActiveWindow();
    void GroupIsAFillerNamedByItsTitle();

private:
    // Asks for each action in turn, as a screen reader does, without waiting in between:
    // "Shape8" presses stick 8, "DigRadioButton:toggle" asks a named action.
    void Burst(const QStringList& presses);
};

// A line heard in a burst that stands for whatever move the computer makes.
const QString ComputerMoves = QStringLiteral("(the computer's move)");

void TAccessibleActionTest::Burst(const QStringList& presses)
{
    for (const QString& press : presses) {
        const QString name = press.section(u':', 0, 0);
        QObject* control = Form->findChild<QWidget*>(name);
        QVERIFY2(control != nullptr, qPrintable(name));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
        const QString action = press.section(u':', 1);
        if (action.isEmpty())
            Press(control);
        else
            accessible->actionInterface()->doAction(action == "toggle" ? QAccessibleActionInterface::toggleAction()
                                                                       : QAccessibleActionInterface::pressAction());
    }
}

// Presses asked of the window in one burst, over the accessibility layer, act one after
// another in the order asked, each once, whatever the controls; and each press returns
// before it acts, so the caller has its answer at once. A caller that presses "Mit træk"
// and then a stick (voice control, a switch, a script) must get the computer's move first.
void TAccessibleActionTest::BurstsActInTheOrderAsked_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<int>("chosenRow");
    const QString next = QStringLiteral("Lav dit næste træk"), first = QStringLiteral("Lav dit første træk");
    const QString takeOne = "message: " + Q(DesignedTexts::TakeAtLeastOne);
    // After stick 1 is taken the board is 6, 5, 3, 1: the computer's move takes one stick
    // from the start of row 2, 3 or 4, and sticks 7 and 12 stay.
    QTest::newRow("Mit træk, then a stick of another row") << "took stick 1" << QStringList{"MitTraekButton", "Shape12"}
                                                           << QStringList{ComputerMoves, next, "Række 2 er valgt."} << 2;
    QTest::newRow("Mit træk, then a stick of the bound row") << "took stick 1" << QStringList{"MitTraekButton", "Shape7"}
                                                             << QStringList{ComputerMoves, next, "Række 1 er valgt."} << 1;
    QTest::newRow("Mit træk twice") << "took stick 1" << QStringList{"MitTraekButton", "MitTraekButton"}
                                    << QStringList{ComputerMoves, next, takeOne} << 0;
    QTest::newRow("Start, then a stick") << "Dig chosen" << QStringList{"StartButton", "Shape3"}
                                         << QStringList{first, "Række 1 er valgt."} << 1;
    QTest::newRow("a radio button toggled, then Start") << "" << QStringList{"DigRadioButton:toggle", "StartButton"}
                                                        << QStringList{first} << 0;
    QTest::newRow("a radio button pressed, then Start") << "" << QStringList{"DigRadioButton:press", "StartButton"}
                                                        << QStringList{first} << 0;
    QTest::newRow("Start, then a radio button") << "" << QStringList{"StartButton", "DigRadioButton:toggle"}
                                                << QStringList{ComputerMoves, next} << 0;
    QTest::newRow("a stick, then Mit træk") << "user's turn" << QStringList{"Shape3", "MitTraekButton"}
                                            << QStringList{"Række 1 er valgt.", takeOne} << 1;
    QTest::newRow("Giver op, then a stick") << "user's turn" << QStringList{"GiverOpButton", "Shape1"}
                                            << QStringList{"OK, du ville alligevel tabe!"} << 0;
    QTest::newRow("Nyt Spil, then Start") << "took stick 1" << QStringList{"NytSpilButton", "StartButton"}
                                          << QStringList{ComputerMoves, next} << 0;
}

void TAccessibleActionTest::BurstsActInTheOrderAsked()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, presses);
    QFETCH(QStringList, heard);
    QFETCH(int, chosenRow);
    if (setup == "Dig chosen") {
        Form->DigRadioButton->click();
    } else if (setup == "user's turn" || setup == "took stick 1") {
        UserBegins();
        if (setup == "took stick 1") {
            ScreenReaderPress(Stick(1));
            ScreenReaderPress(Stick(1));
            QVERIFY(Form->GameState().Removed[1]);
        }
    }
    Spoken.clear();
    Messages.Texts.clear();
    // Messages go into the same line of what was heard, where they opened.
    Messages.WhileOpen = [this] { Spoken.push_back({"message: " + Messages.Texts.last(), {}, {}, nullptr}); };
    const TGameState before = Form->GameState();
    const bool digChecked = Form->DigRadioButton->isChecked();

    Burst(presses);
    QVERIFY2(Form->GameState() == before && Form->DigRadioButton->isChecked() == digChecked && Spoken.empty(),
             "a press acted before it returned");
    // Long enough for an animated click's 100 ms too, so a press late by a timer shows as
    // out of order rather than missing.
    QTest::qWait(250);

    const QStringList got = SpokenTexts();
    const auto isComputerMove = [](const QString& line) {
        return line.startsWith("Computeren tog ") && line.contains(" fra række ") && line.endsWith(u'.');
    };
    bool alike = got.size() == heard.size();
    for (qsizetype i = 0; alike && i < got.size(); ++i)
        alike = heard[i] == ComputerMoves ? isComputerMove(got[i]) : got[i] == heard[i];
    QVERIFY2(alike, qPrintable("heard: " + got.join(" | ") + "\nexpected: " + heard.join(" | ")));
    QCOMPARE(Form->GameState().ChosenRow, chosenRow);
    QVERIFY(!Form->GameState().HumanHasTaken);
}

// What a screen reader reads of the push and radio buttons stays as Qt presents them.
void TAccessibleActionTest::ButtonsReadAsQtPresentsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("accelerator");
    QTest::addColumn<bool>("checked");
    const int button = QAccessible::Button, radio = QAccessible::RadioButton;
    // clang-format off
    QTest::newRow("Computer") << "ComputerRadioButton" << radio << "Computer" << "" << true;
    QTest::newRow("Dig") << "DigRadioButton" << radio << "Dig" << "" << false;
    QTest::newRow("Mit træk") << "MitTraekButton" << button << "Mit træk" << "" << false;
    QTest::newRow("Start") << "StartButton" << button << "Start" << "" << false;
    QTest::newRow("Giver op") << "GiverOpButton" << button << "Giver op" << "" << false;
    QTest::newRow("Nyt Spil") << "NytSpilButton" << button << "Nyt Spil" << "Alt+N" << false;
    // clang-format on
}

void TAccessibleActionTest::ButtonsReadAsQtPresentsThem()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, spoken);
    QFETCH(QString, accelerator);
    QFETCH(bool, checked);
    auto* control = Form->findChild<QAbstractButton*>(name);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), spoken);
    QCOMPARE(accessible->text(QAccessible::Accelerator), accelerator);
    const QAccessible::State state = accessible->state();
    QCOMPARE(bool(state.checkable), role == QAccessible::RadioButton);
    QCOMPARE(bool(state.checked), checked);
    QVERIFY(state.focusable && !state.invisible && !state.disabled && !state.pressed);
    const QString act = role == QAccessible::RadioButton ? QAccessibleActionInterface::toggleAction()
                                                         : QAccessibleActionInterface::pressAction();
    QCOMPARE(accessible->actionInterface()->actionNames(),
             (QStringList{act, QAccessibleActionInterface::setFocusAction()}));
    if (role == QAccessible::Button)
        QCOMPARE(accessible->actionInterface()->keyBindingsForAction(act), QStringList{accelerator});
    // It controls the window, whose handler its click or toggle reaches.
    QCOMPARE(accessible->relations(QAccessible::Controlled).size(), 1);
}

// GNOME Shell's magnifier follows the focus only inside an active frame, dialog or window:
// the window is a frame named by its title, which every control has above it, active while
// it is the active window and only then.
void TAccessibleActionTest::WindowIsAFrameActiveWhileItIsTheActiveWindow()
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form.get());
    QVERIFY(window != nullptr);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Pirokel"));
    for (QWidget* control : std::initializer_list<QWidget*>{Form->ComputerRadioButton, Form->DigRadioButton,
                                                            Form->StartButton, Form->NytSpilButton, Stick(16)}) {
        QAccessibleInterface* above = QAccessible::queryAccessibleInterface(control)->parent();
        while (above != nullptr && above != window)
            above = above->parent();
        QVERIFY2(above == window, qPrintable(control->objectName()));
    }
    QVERIFY(window->state().active);

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!window->state().active);
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    QVERIFY(window->state().active);
}

// Orca says a named panel around the focus as context, and a radio button's group besides
// (the target of its label relation, or the nearest named panel or filler above it): the
// group is a filler, which no Orca says as context, named by its title, and it labels its
// radio buttons, as Qt's own group box does.
void TAccessibleActionTest::GroupIsAFillerNamedByItsTitle()
{
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(Form->BegynderGroupBox);
    QVERIFY(group != nullptr);
    QCOMPARE(group->role(), QAccessible::Client);
    QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Vælg hvem der begynder"));
    QList<QObject*> labelled;
    for (const auto& [target, relation] : group->relations(QAccessible::Labelled))
        labelled.append(target->object());
    QCOMPARE(labelled, (QList<QObject*>{Form->ComputerRadioButton, Form->DigRadioButton}));
    for (QRadioButton* radio : {Form->ComputerRadioButton, Form->DigRadioButton}) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(radio);
        QCOMPARE(button->parent(), group);
        const auto labels = button->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first, group);
    }
}

QTEST_MAIN(TAccessibleActionTest)
#include "AccessibleActionTest.moc"
