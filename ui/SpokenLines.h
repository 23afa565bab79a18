// The wording of what the window has the screen reader say: the lines beyond what it reads
// of the controls themselves (what happened on the board, the opening hint and the help's
// rules), and a control's caption and mnemonic as they are read. The help's sentences on the
// keys are in the keys' table (ui/WindowKeys.cpp).
#pragma once

#include "game/Board.h"

#include <QString>
#include <QStringList>

namespace SpokenLines {

QString ComputerMove(unsigned row, unsigned taken);
QString RowChosen(unsigned row);
QString Board(const TRowCounts& counts);
// The rule lines as one flowing text: joined with a space, the doubled and edge spaces
// gone, so the speech does not stop at the ends of the lines.
QString Rules(const QStringList& ruleLines);
// Said once after the status line when the window first opens.
QString OpeningHint();

// A caption as a screen reader reads it: "&Nyt Spil" is "Nyt Spil".
QString Caption(const QString& caption);
// The key a caption's mnemonic gives, as a screen reader tells it: "Alt+N" for "&Nyt Spil";
// empty where the caption has none.
QString HotKey(const QString& caption);

} // namespace SpokenLines
