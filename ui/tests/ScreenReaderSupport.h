// What the window's tests hear as a screen reader would: the lines announced, as Orca takes
// them for speech and braille, and presses through the accessibility layer.
#pragma once

#include "FormTestSupport.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

// What a screen reader takes for the text of an object: its name, or else its text.
inline QString DisplayedText(QAccessibleInterface* object)
{
    const QString name = object->text(QAccessible::Name);
    QAccessibleTextInterface* text = object->textInterface();
    return !name.isEmpty() || text == nullptr ? name : text->text(0, text->characterCount());
}

// The lines told, as Orca takes them.
// - Qt 6.8 and later announce each line: Orca says it alone and flashes it on braille, but
//   drops a second event of a kind from one program within a tenth of a second unless it
//   comes from the focus or a frame (the window is one); a line from elsewhere is recorded
//   as lost.
// - Before, a notification shown carries the line: speech says its name, or else the text of
//   what labels it, after the role word "notification" unless a status bar holds it;
//   braille shows, and the notification history keeps, the text of the showing labels under
//   it that have no relations of their own and are not part of its name; speech reads those
//   labels as well, by their names, after the line.
struct TSpoken {
    QString Text;
    QString Braille;
    QString SaidAgain;
    QObject* Source;
};
inline std::vector<TSpoken> Spoken;
// Notifications shown, which Qt 6.8 and later never need.
inline int NoticesShown = 0;

inline bool UnderAStatusBar(QAccessibleInterface* object)
{
    for (QAccessibleInterface* above = object->parent(); above != nullptr; above = above->parent())
        if (above->role() == QAccessible::StatusBar)
            return true;
    return false;
}

inline void RecordSpoken(QAccessibleEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        const QString message = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
        QObject* source = event->object();
        QAccessibleInterface* from = QAccessible::queryAccessibleInterface(source);
        const bool kept =
            source == QApplication::focusWidget() || (from != nullptr && from->role() == QAccessible::Window);
        Spoken.push_back({kept ? message : QStringLiteral("(lost) ") + message, message, {}, source});
        return;
    }
#endif
    if (event->type() != QAccessible::ObjectShow)
        return;
    QAccessibleInterface* shown = event->accessibleInterface();
    if (shown == nullptr || shown->role() != QAccessible::Notification)
        return;
    ++NoticesShown;
    TSpoken line{shown->text(QAccessible::Name), {}, {}, shown->object()};
    if (line.Text.isEmpty())
        for (const auto& [label, relation] : shown->relations(QAccessible::Label))
            line.Text += DisplayedText(label);
    if (!UnderAStatusBar(shown))
        line.Text = QStringLiteral("notification ") + line.Text;
    for (int i = 0; i < shown->childCount(); ++i) {
        QAccessibleInterface* child = shown->child(i);
        const QString text = DisplayedText(child);
        if (child->role() == QAccessible::StaticText &&
            child->relations().isEmpty() && !child->state().invisible && !text.isEmpty() &&
            !shown->text(QAccessible::Name).contains(text)) {
            line.Braille += text;
            line.SaidAgain += child->text(QAccessible::Name);
        }
    }
    Spoken.push_back(line);
}

inline QStringList SpokenTexts()
{
    QStringList texts;
    for (const TSpoken& line : Spoken)
        texts.append(line.Text);
    return texts;
}

// Records the lines announced from now on, and turns accessibility on, as when a screen
// reader runs: Qt raises its events only then. For a test's initTestCase().
inline void ListenAsAScreenReader()
{
    QAccessible::installUpdateHandler(RecordSpoken);
    QPlatformAccessibility* accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(accessibility != nullptr);
    accessibility->setActive(true);
}

// A screen reader's press: the control's toggle action where it has one, else its press.
inline void Press(QObject* control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
    const QStringList actions = accessible->actionInterface()->actionNames();
    accessible->actionInterface()->doAction(actions.contains(QAccessibleActionInterface::toggleAction())
                                                ? QAccessibleActionInterface::toggleAction()
                                                : QAccessibleActionInterface::pressAction());
}

// Presses through the accessibility layer, as a screen reader does, and lets the press
// run: every control's press is queued (ui/QueuedAction.h), so running what is queued runs it.
inline void ScreenReaderPress(QObject* control)
{
    Press(control);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// Each line spoken is also shown in braille, and said once; from Qt 6.8 on, announced, and
// no notification is shown.
inline void ExpectBrailled()
{
    for (const TSpoken& line : Spoken) {
        QCOMPARE(line.Braille, line.Text);
        QCOMPARE(line.SaidAgain, QString());
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QCOMPARE(NoticesShown, 0);
#endif
}

// The lines spoken since the last look, each shown in braille too; then they are forgotten.
inline void ExpectSpoken(const QStringList& lines)
{
    QCOMPARE(SpokenTexts(), lines);
    ExpectBrailled();
    Spoken.clear();
}

// The window of a test that listens: shown, active, and its opening lines heard.
class TListeningWindow : protected TFormFixture {
protected:
    void OpenWindow()
    {
        Spoken.clear();
        TFormFixture::OpenWindow();
        QTRY_COMPARE(Spoken.size(), std::size_t(2)); // the status line and the hint to F1
        Opening = SpokenTexts();
        Spoken.clear();
    }
    // Shows another window and waits until it is active and has said its opening lines.
    static void ShowAndHear(TPirokelForm& form)
    {
        ShowActive(form);
        QTRY_COMPARE(Spoken.size(), std::size_t(2));
    }
    void UserBegins()
    {
        Form->DigRadioButton->click();
        Form->StartButton->click();
        ExpectSpoken({"Lav dit første træk"});
    }

    // What the window said unasked when it first became active.
    QStringList Opening;
};
