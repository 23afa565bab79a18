// TMessageGate: shows the window's messages, and is the one way in for the player's input,
// which it keeps away from the game while a message is open.
#pragma once

#include "ui/PlatformServices.h"

#include <QObject>

#include <cstddef>
#include <type_traits>

class TMessageGate {
public:
    explicit TMessageGate(TMessagePresenter& presenter) : Presenter(presenter) {}

    // Shows a message and returns once it is closed. A screen reader's queued presses
    // would otherwise run inside the message's own event loop.
    void Show(QWidget* parent, const QString& text)
    {
        ++Depth;
        Presenter.ShowInformation(parent, text);
        --Depth;
    }
    bool Open() const { return Depth > 0; }

    // Connects the input a signal brings (from a control, a stick or a window key) to what it
    // does, in the context's lifetime; while a message is open it never runs, and dropped runs
    // instead, where given.
    template <typename TSender, typename TSignalClass, typename... TArgs, typename TAction,
              typename TDropped = std::nullptr_t>
    void Connect(QObject* context, TSender* sender, void (TSignalClass::*signal)(TArgs...), TAction action,
                 TDropped dropped = nullptr)
    {
        QObject::connect(sender, signal, context, [this, action, dropped]([[maybe_unused]] TArgs... args) {
            if (Open()) {
                if constexpr (!std::is_null_pointer_v<TDropped>)
                    dropped(args...);
                return;
            }
            if constexpr (std::is_invocable_v<const TAction&, TArgs...>)
                action(args...);
            else
                action();
        });
    }

private:
    TMessagePresenter& Presenter;
    int Depth = 0;
};
