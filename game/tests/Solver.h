// An exhaustive solver of the game, independent of the program's own evaluation.
#pragma once

#include <array>
#include <map>
#include <utility>

// Positions as counts (a, b, c, d); true when the player to move wins with best play.
// Taking the last stick loses, so an empty board is a win for the player to move.
class TSolver {
public:
    bool MoverWins(std::array<unsigned, 4> p)
    {
        if (p[0] + p[1] + p[2] + p[3] == 0)
            return true;
        const auto known = Memo.find(p);
        if (known != Memo.end())
            return known->second;
        bool wins = false;
        for (unsigned row = 0; row < 4 && !wins; ++row)
            for (unsigned take = 1; take <= p[row] && !wins; ++take) {
                std::array<unsigned, 4> q = p;
                q[row] -= take;
                wins = !MoverWins(q);
            }
        Memo[p] = wins;
        return wins;
    }

    // A move (row 0..3, take) that leaves the opponent lost, or take 0 when there is none.
    std::pair<unsigned, unsigned> WinningMove(std::array<unsigned, 4> p)
    {
        for (unsigned row = 0; row < 4; ++row)
            for (unsigned take = 1; take <= p[row]; ++take) {
                std::array<unsigned, 4> q = p;
                q[row] -= take;
                if (!MoverWins(q))
                    return {row, take};
            }
        return {0, 0};
    }

private:
    std::map<std::array<unsigned, 4>, bool> Memo;
};
