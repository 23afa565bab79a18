// TMessageGate: shows the window's messages, and tells while one is open, so that the
// window can keep every input away from the game until it is closed.
#pragma once

#include "ui/PlatformServices.h"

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

private:
    TMessagePresenter& Presenter;
    int Depth = 0;
};
