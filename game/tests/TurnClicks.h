// Which sticks a player clicks in a turn that takes from one row, for the tests of the game
// and of the window alike.
#pragma once

#include "game/PirokelGame.h"

#include <cstddef>
#include <vector>

// To take `take` sticks from a row: its first standing stick, whose click binds the turn to
// the row, then `take` standing sticks from the row's end. Empty when the row has fewer
// standing.
inline std::vector<unsigned> TurnClicks(const TGameState& state, unsigned row, unsigned take)
{
    std::vector<unsigned> standing;
    for (unsigned n = 1; n <= StickTotal; ++n)
        if (RowOfStick(n) == row && !state.Removed[n])
            standing.push_back(n);
    if (standing.empty() || standing.size() < take)
        return {};
    std::vector<unsigned> clicks{standing.front()};
    clicks.insert(clicks.end(), standing.rbegin(), standing.rbegin() + static_cast<std::ptrdiff_t>(take));
    return clicks;
}
