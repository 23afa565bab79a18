// The window's keys in one table: the keys, what they do, and the sentence of the help (F1)
// that tells a player of them. The shortcuts are made from it and the help is read from it.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <span>

class TPirokelForm;

struct TWindowKey {
    // The window's shortcut for the action; none where the keys belong to a control and it
    // takes them itself (a stick's), so the row is only told.
    QList<QKeySequence> Keys;
    // What the shortcut does; null where there is no shortcut.
    void (*Action)(TPirokelForm& form);
    const char* Sentence; // UTF-8
};

// In the order the help says them.
std::span<const TWindowKey> WindowKeys();
// The help's sentences on the keys, one after another in one text.
QString KeysHelp();
