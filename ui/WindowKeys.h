// The window's keys in one table: the keys, what they do, and the sentence of the help (F1)
// that tells a player of them. The shortcuts are made from it and the help is read from it;
// it reaches the window through TKeyedWindow alone.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <span>

// What the window's keys do, for a player who cannot see it or would rather not reach for
// the mouse.
class TKeyedWindow {
public:
    // Ends the turn as "Mit træk" does.
    virtual void EndTurn() = 0;
    // Says how many sticks each row has left.
    virtual void SayBoard() = 0;
    // Says the computer's last move of this game again, then the status line.
    virtual void SayLastMove() = 0;
    // Closes the window as the title bar's button does.
    virtual void CloseWindow() = 0;
    // Says the rules as the window shows them, then the keys.
    virtual void SayHelp() = 0;

protected:
    ~TKeyedWindow() = default;
};

struct TWindowKey {
    // The window's shortcut for the action; none where the keys belong to a control and it
    // takes them itself (a stick's), so the row is only told.
    QList<QKeySequence> Keys;
    // What the shortcut does; null where there is no shortcut.
    void (TKeyedWindow::*Action)();
    const char* Sentence; // UTF-8
};

// In the order the help says them.
std::span<const TWindowKey> WindowKeys();
// The help's sentences on the keys, one after another in one text.
QString KeysHelp();
