// TButtonAccessible: what a screen reader reads and presses of a push button or a radio
// button, as Qt's own interface gives it, but with every action queued in one order with
// the sticks' presses (ui/QueuedAction.h).
#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

class TButtonAccessible final : public QAccessibleWidget {
public:
    explicit TButtonAccessible(QAbstractButton* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

private:
    QAbstractButton* Button() const;
};

// Makes TButtonAccessible the interface of every QPushButton (but one with a menu) and
// QRadioButton of the program, in place of Qt's own. Once is enough; later calls do nothing.
void InstallButtonAccessibles();
