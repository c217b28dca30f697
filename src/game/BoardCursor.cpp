// BoardCursor: clamping to the board and the six moves.
#include "BoardCursor.h"

#include <algorithm>

void BoardCursor::KeepInside(int columns, int rows)
{
    // Not std::clamp: a board of no cells (before the first one is set)
    // must leave the cursor at 0, 0 rather than be undefined.
    column = std::max(std::min(column, columns - 1), 0);
    row = std::max(std::min(row, rows - 1), 0);
}

void BoardCursor::Step(Move move, int columns, int rows)
{
    KeepInside(columns, rows);
    // Row 0 is the bottom row, so Up raises the row.
    switch (move) {
    case Move::Left:
        column = std::max(column - 1, 0);
        break;
    case Move::Right:
        column = std::min(column + 1, columns - 1);
        break;
    case Move::Up:
        row = std::min(row + 1, rows - 1);
        break;
    case Move::Down:
        row = std::max(row - 1, 0);
        break;
    case Move::RowStart:
        column = 0;
        break;
    case Move::RowEnd:
        column = columns - 1;
        break;
    }
}
