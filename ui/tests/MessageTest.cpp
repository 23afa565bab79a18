// An open message keeps every kind of input away from the game: a screen reader's presses,
// keys and the mouse, queued or not, act only once it is closed.
#include "ScreenReaderSupport.h"
#include "game/tests/DesignedTexts.h"
#include "ui/PirokelUnit.h"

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
};

// While a message is open: a screen reader's presses on a stick, a button or a radio
// button, keys and the mouse on a stick, and Ctrl+Enter all leave game and window as they were.
void TMessageTest::NothingActsWhileAMessageIsOpen()
{
    UserBegins();
    Stick(5)->setFocus(Qt::TabFocusReason);
    const TGameState before = Form->GameState();
    Messages.WhileOpen = [this] {
        Messages.WhileOpen = nullptr;
        ScreenReaderPress(Stick(3));
        ScreenReaderPress(Stick(3));
        ScreenReaderPress(Form->StartButton);
        ScreenReaderPress(Form->GiverOpButton);
        ScreenReaderPress(Form->NytSpilButton);
        ScreenReaderPress(Form->MitTraekButton);
        ScreenReaderPress(Form->ComputerRadioButton);
        Key(Qt::Key_Space);
        Key(Qt::Key_Return, Qt::ControlModifier);
        // The keys that only speak are quiet too: the box's text is what is read.
        Key(Qt::Key_F1);
        Key(Qt::Key_R, Qt::ControlModifier);
        Key(Qt::Key_B, Qt::ControlModifier);
        Clock.Advance(1000);
        QTest::mouseClick(Form->windowHandle(), Qt::LeftButton, {}, CentreInWindow(Stick(4)));
        QTest::mouseClick(Form->windowHandle(), Qt::LeftButton, {}, CentreInWindow(Stick(4)));
    };
    Form->MitTraekButton->click(); // no take yet: the message
    QCOMPARE(Messages.Texts, QStringList{Q(DesignedTexts::TakeAtLeastOne)});
    QVERIFY(Form->GameState() == before);
    QVERIFY(Form->DigRadioButton->isChecked());
    QVERIFY(!Form->ComputerRadioButton->isChecked());
    for (unsigned n = 1; n <= StickTotal; ++n)
        QVERIFY(Stick(n)->isVisible());
    ExpectSpoken({});

    // Once it is closed, the same presses act again.
    ScreenReaderPress(Stick(3));
    QCOMPARE(Form->GameState().ChosenRow, 1);
}

// The fault as it was met: two screen-reader presses queued behind a real message box
// bound a row and took a stick while the box was open.
void TMessageTest::QueuedPressesWaitOutARealMessageBox()
{
    TInformationBox box;
    TPirokelForm form(Clock, Random, box);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.DigRadioButton->click();
    form.StartButton->click();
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

QTEST_MAIN(TMessageTest)
#include "MessageTest.moc"
