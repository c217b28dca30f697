// The keyboard's place on the board: one cell, moved a cell at a time or to
// either end of its row, never off the board. A gone tile's cell holds it as
// well as any other. Knows nothing of keys or drawing; the view maps keys to
// moves and draws the outline.
//
// Threads: no lock of its own; the view keeps it under boardLock, since it is
// read and put back inside the board with the board size it belongs to.
#pragma once

class BoardCursor {
public:
    enum class Move { Left, Right, Up, Down, RowStart, RowEnd };

    /// Brings the cursor onto the nearest cell of a board of columns by rows,
    /// so a smaller board keeps it on its edge (0, 0 for an empty board).
    void KeepInside(int columns, int rows);
    /// Keeps the cursor inside, then moves it one cell (Up is towards the
    /// top row) or to the first or last cell of its row; a move that would
    /// leave the board leaves it where it is.
    void Step(Move move, int columns, int rows);

    int Column() const { return column; }
    int Row() const { return row; }

private:
    int column = 0;
    int row = 1 << 30;  // above any board: the first KeepInside puts it on the top row
};
