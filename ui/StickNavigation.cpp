// The arrow keys' moves between sticks.
#include "ui/StickNavigation.h"

#include <cstdlib>

unsigned StandingNeighbour(unsigned n, Qt::Key direction, const TStickPlaces& places)
{
    const unsigned row = RowOfStick(n);
    // Row 0 means the number belongs to no row, so there is nowhere to move from.
    if (row == 0)
        return 0;
    const auto standing = [&places, n](unsigned i) { return i != n && places[i].Standing; };
    if (direction == Qt::Key_Left || direction == Qt::Key_Right) {
        const int step = direction == Qt::Key_Left ? -1 : 1;
        // Walks outward one number at a time and stops where the row changes, so a gap of taken
        // sticks is stepped over.
        for (unsigned i = n + step; RowOfStick(i) == row; i += step)
            if (standing(i))
                return i;
        return 0;
    }
    const int step = direction == Qt::Key_Up ? -1 : 1;
    const int across = places[n].CentreX;
    // Going up from row 1 makes r 0, which ends the loop; a row with nothing standing is passed
    // over for the next.
    for (unsigned r = row + step; r >= 1 && r <= RowTotal; r += step) {
        unsigned nearest = 0;
        // The strict comparison keeps the lower number on a tie: from 100 across, sticks at 90 and
        // 110 are equally near and the first one tried wins.
        for (unsigned i = FirstStickOfRow[r]; RowOfStick(i) == r; ++i)
            if (standing(i) && (nearest == 0 || std::abs(places[i].CentreX - across) <
                                                    std::abs(places[nearest].CentreX - across)))
                nearest = i;
        if (nearest != 0)
            return nearest;
    }
    return 0;
}

unsigned HeirOfTakenStick(unsigned n, const TStickPlaces& places)
{
    // Stick n may already be marked as taken, since only its number and centre are used.
    for (Qt::Key direction : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up})
        if (const unsigned next = StandingNeighbour(n, direction, places))
            return next;
    return 0;
}
