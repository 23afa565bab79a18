// Where the arrow keys take the focus among the sticks: worked out from the sticks' places
// and which of them still stand, without the widgets.
#pragma once

#include "game/Board.h"

#include <Qt>

struct TStickPlace {
    int CentreX = 0; // the middle of the stick across the window
    bool Standing = false;
};
using TStickPlaces = TOneBasedArray<TStickPlace, StickTotal>;

// The standing stick nearest to stick n in the direction of the arrow key, or 0 when there
// is none. Left and Right stay in the row; Up and Down go to the nearest row that still has
// a standing stick, to the one closest across.
unsigned StandingNeighbour(unsigned n, Qt::Key direction, const TStickPlaces& places);

// Where the focus goes when stick n is taken from under it: the standing neighbour to the
// right, else left, below or above; 0 when no stick is left.
unsigned HeirOfTakenStick(unsigned n, const TStickPlaces& places);
