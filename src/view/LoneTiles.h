// Which tiles of a frame can share no pixel with any other tile: each tile's
// reach on screen is a box around everything its state, animation and wave
// tilt can draw, and a tile is lone when its box meets no other tile's. The
// frame may draw lone tiles in any order; the others keep the board's order,
// so that where two tiles meet at one depth the later still wins.
#pragma once

#include "data.h"

class LoneTiles {
public:
    /// boardLock held. Looks at the tiles in play; `marginX` and `marginY`
    /// (board units, >= 0) widen every box, for the pixels at its edges.
    void Find(float marginX, float marginY);
    /// After Find: true when the tile at (column, row) is in play, drawn,
    /// and out of every other tile's reach.
    bool IsLone(int column, int row) const { return lone[row][column]; }

private:
    bool lone[kBoardRows][kBoardColumns] = {};
};
