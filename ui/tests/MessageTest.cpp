// An open message keeps every kind of input away from the game: a screen reader's presses,
// keys and the mouse, queued or not, act only once it is closed. And a screen reader reads
// its text once, whichever of Orca's readings of an alert it follows.
#include "ScreenReaderSupport.h"
#include "game/tests/DesignedTexts.h"
#include "ui/PirokelUnit.h"
#include "ui/WindowKeys.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

class TMessageTest : public QObject, private TListeningWindow {
    Q_OBJECT

private slots:
    void initTestCase() { ListenAsAScreenReader(); }
    void init() { OpenWindow(); }
    void cleanup() { Form.reset(); }

    void NothingActsWhileAMessageIsOpen();
    void QueuedPressesWaitOutARealMessageBox();
    void EveryReaderSaysTheBoxTextOnce();

private:
    // Shows the form and starts a game that the player begins.
    static bool PlayerHasBegun(TPirokelForm& form)
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return false;
        form.DigRadioButton->click();
        form.StartButton->click();
        return true;
    }
};

// While a message is open, every input the window takes leaves game and window as they
// were: a screen reader's press on each button, radio button and stick, the mouse and a
// stick's own keys on each stick, and every key of the window's key table. The controls
// and keys are found from the window itself, so one added later is held to this too.
void TMessageTest::NothingActsWhileAMessageIsOpen()
{
    const QList<QAbstractButton*> buttons = Form->findChildren<QAbstractButton*>();
    const QList<TShape*> sticks = Form->findChildren<TShape*>();
    QCOMPARE(sticks.size(), qsizetype(StickTotal));
    QVERIFY(!Form->findChildren<QRadioButton*>().isEmpty() && !Form->findChildren<QPushButton*>().isEmpty());
    QList<QKeySequence> keys;
    for (const TWindowKey& key : WindowKeys())
        keys += key.Keys;
    QVERIFY(!keys.isEmpty());

    UserBegins();
    const TGameState before = Form->GameState();
    Messages.WhileOpen = [&] {
        for (QAbstractButton* button : buttons)
            ScreenReaderPress(button);
        for (TShape* stick : sticks) {
            ScreenReaderPress(stick);
            // Twice: the first press would bind the row, the second take the stick.
            for (int click = 0; click < 2; ++click) {
                Clock.Advance(1000);
                MousePress(stick);
                Clock.Advance(120);
                MouseRelease(CentreInWindow(stick));
            }
            stick->setFocus(Qt::TabFocusReason);
            for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
                Key(key);
        }
        // The keys that only speak are quiet too: the box's text is what is read.
        for (const QKeySequence& key : keys)
            QTest::keySequence(Form->windowHandle(), key);
    };
    Form->MitTraekButton->click(); // no take yet: the message
    QCOMPARE(Messages.Texts, QStringList{Q(DesignedTexts::TakeAtLeastOne)});
    QVERIFY(Form->GameState() == before);
    QVERIFY(Form->DigRadioButton->isChecked());
    QVERIFY(!Form->ComputerRadioButton->isChecked());
    for (TShape* stick : sticks)
        QVERIFY(stick->isVisible());
    ExpectSpoken({});
    QVERIFY(Form->isVisible()); // Ctrl+Q waits too

    // Once it is closed, the same presses act again.
    ScreenReaderPress(Stick(3));
    QCOMPARE(Form->GameState().ChosenRow, 1);
}

// The fault as it was met: two screen-reader presses queued behind a real message box
// bound a row and took a stick while the box was open.
void TMessageTest::QueuedPressesWaitOutARealMessageBox()
{
    TInformationBox box;
    TPirokelForm form({Clock, Random, box});
    QVERIFY(PlayerHasBegun(form));
    const TGameState before = form.GameState();
    bool closed = false;
    QTimer::singleShot(0, [&] {
        // Whatever fails in here, the box is closed, so the test fails instead of hanging.
        const auto closeBox = qScopeGuard([&] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            closed = true;
        });
        QVERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr);
        Press(StickNamed(form, 3));
        Press(StickNamed(form, 3));
        Press(form.StartButton);
        QTest::qWait(200);
        QVERIFY(form.GameState() == before);
    });
    form.MitTraekButton->click();
    QVERIFY(closed);
    QTest::qWait(200);
    QVERIFY(form.GameState() == before);
}

// How Orca says an alert, by version: its name, then the labels in it that nothing names
// and that the name does not hold, then its description (Orca 43); its name, then the
// description or else those labels (Orca 48); the same, passing over a label that takes the
// focus (Orca 50 and later). Each must say the box's text once, and the name, which each
// shows in braille, must hold it.
void TMessageTest::EveryReaderSaysTheBoxTextOnce()
{
    TInformationBox box;
    TPirokelForm form({Clock, Random, box});
    QVERIFY(PlayerHasBegun(form));
    QString name, description;
    QStringList labels, unfocusableLabels;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        const auto closeBox = qScopeGuard([&] {
            if (modal != nullptr)
                modal->close();
        });
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(modal);
        QVERIFY(alert != nullptr);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        name = alert->text(QAccessible::Name);
        description = alert->text(QAccessible::Description);
        for (int i = 0; i < alert->childCount(); ++i) {
            QAccessibleInterface* child = alert->child(i);
            const QString label = child->text(QAccessible::Name);
            if (child->role() != QAccessible::StaticText || label.isEmpty() || name.contains(label))
                continue;
            labels << label;
            if (!child->state().focusable)
                unfocusableLabels << label;
        }
    });
    form.MitTraekButton->click();

    const QString text = Q(DesignedTexts::TakeAtLeastOne);
    QVERIFY2(name.startsWith(u"Information"), qPrintable(name));
    const QStringList readings = {
        QStringList{name, labels.join(u' '), description}.join(u' '),
        QStringList{name, description.isEmpty() ? labels.join(u' ') : description}.join(u' '),
        QStringList{name, description.isEmpty() ? unfocusableLabels.join(u' ') : description}.join(u' '),
    };
    for (const QString& reading : readings)
        QVERIFY2(reading.count(text) == 1, qPrintable(reading));
    QVERIFY2(name.contains(text), qPrintable(name));
}

QTEST_MAIN(TMessageTest)
#include "MessageTest.moc"
