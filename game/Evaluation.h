// Judging a position by the binary digits of its row counts.
#pragma once

#include "game/Board.h"

#include <cstdint>
#include <string>

// The lowest three bits of value as "0"/"1" characters, most significant first.
std::string BinaryDigits(std::uint8_t value);

// The four counts as one word, row 1 in the lowest byte, whatever the machine's byte order.
std::uint32_t PackRowCounts(const TRowCounts& counts);

// True when the player to move from this position loses against correct play, which is
// the position the computer wants to leave behind. Four single sticks also count as true;
// the computer's search never leaves that position, so the slip never shows in play.
bool IsSafePosition(std::uint32_t counts);
