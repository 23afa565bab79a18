// The accessible push and radio buttons: Qt's role, states, names and actions, with the
// actions queued.
#include "ui/ButtonAccessible.h"

#include "ui/QueuedAction.h"
#include "ui/SpokenLines.h"

#include <QAccessible>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

QAccessibleInterface* ButtonAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QRadioButton"))
        return new TButtonAccessible(static_cast<QRadioButton*>(object));
    // A button that opens a menu is Qt's to present.
    if (className == QLatin1String("QPushButton") && static_cast<QPushButton*>(object)->menu() == nullptr)
        return new TButtonAccessible(static_cast<QPushButton*>(object));
    return nullptr;
}

} // namespace

TButtonAccessible::TButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button)
{
    // The relation "controller for" that Qt's own interface gives, from the same signal.
    addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)") : QStringLiteral("clicked()"));
}

QAbstractButton* TButtonAccessible::Button() const
{
    return static_cast<QAbstractButton*>(widget());
}

QString TButtonAccessible::text(QAccessible::Text t) const
{
    QString text;
    if (t == QAccessible::Name) {
        text = widget()->accessibleName();
        if (text.isEmpty())
            text = SpokenLines::Caption(Button()->text());
    } else if (t == QAccessible::Accelerator) {
        const auto* push = qobject_cast<const QPushButton*>(Button());
        text = push != nullptr && push->isDefault() ? QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText)
                                                    : SpokenLines::HotKey(Button()->text());
    }
    return text.isEmpty() ? QAccessibleWidget::text(t) : text;
}

QAccessible::State TButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const QAbstractButton* button = Button();
    state.checkable = button->isCheckable();
    state.checked = button->isChecked();
    state.pressed = button->isDown();
    if (const auto* push = qobject_cast<const QPushButton*>(button))
        state.defaultButton = push->isDefault();
    return state;
}

// A radio button is as wide as its circle and caption, as the style clicks it.
QRect TButtonAccessible::rect() const
{
    const auto* radio = qobject_cast<const QRadioButton*>(Button());
    if (radio == nullptr || !radio->isVisible())
        return QAccessibleWidget::rect();
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    option.icon = radio->icon();
    option.iconSize = radio->iconSize();
    option.state |= radio->isChecked() ? QStyle::State_On : QStyle::State_Off;
    return radio->style()
        ->subElementRect(QStyle::SE_RadioButtonClickRect, &option, radio)
        .translated(radio->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role TButtonAccessible::role() const
{
    if (Button()->isCheckable())
        return Button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    return QAccessible::Button;
}

QStringList TButtonAccessible::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << (Button()->isCheckable() ? toggleAction() : pressAction());
    return names + QAccessibleWidget::actionNames();
}

// Qt's own press is an animated click, which clicks 100 ms later from a timer: a stick
// pressed after it was taken before it, and two presses of the same button clicked once.
// Here every action is queued and runs when those asked before it have run.
void TButtonAccessible::doAction(const QString& action)
{
    QAbstractButton* button = Button();
    if (!button->isEnabled())
        return;
    if (action == pressAction())
        QueueAction(button, [button] { button->click(); });
    else if (action == toggleAction())
        QueueAction(button, [button] { button->toggle(); });
    else if (action == setFocusAction())
        QueueAction(button, [button] { button->setFocus(Qt::OtherFocusReason); });
}

QStringList TButtonAccessible::keyBindingsForAction(const QString& action) const
{
    if (action == pressAction())
        return {Button()->shortcut().toString()};
    return {};
}

void InstallButtonAccessibles()
{
    static const bool installed = (QAccessible::installFactory(ButtonAccessibleFactory), true);
    Q_UNUSED(installed);
}
