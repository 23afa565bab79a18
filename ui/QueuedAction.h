// The one order of the actions a screen reader (or any caller over the accessibility layer)
// asks of the window's controls.
#pragma once

#include <QMetaObject>
#include <QObject>

#include <utility>

// Posts the action to the event queue and returns at once, so the caller has its answer
// even when the action opens a modal message. Every control's actions go the same way, so
// they run one after another in the order they were asked for, each once, after whatever
// was posted before them; an action whose control is gone by then is dropped.
template <typename TAction>
void QueueAction(QObject* control, TAction&& action)
{
    QMetaObject::invokeMethod(control, std::forward<TAction>(action), Qt::QueuedConnection);
}
