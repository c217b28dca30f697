// The keyboard cursor at the edges of every board size: a move off the board
// leaves it in place, Home and End reach the ends of its row, and a smaller
// board brings it back onto its nearest cell.
#include "BoardCursor.h"

#include <gtest/gtest.h>

namespace {

using Move = BoardCursor::Move;

struct Board {
    int columns, rows;
};

constexpr Board kBoards[] = {{5, 4}, {6, 6}, {8, 8}};

/// A cursor on (column, row), reached from the bottom-left corner.
BoardCursor CursorAt(int column, int row, const Board& board)
{
    BoardCursor cursor;
    cursor.Step(Move::RowStart, board.columns, board.rows);
    for (int k = 0; k < board.rows; ++k)
        cursor.Step(Move::Down, board.columns, board.rows);
    for (int k = 0; k < column; ++k)
        cursor.Step(Move::Right, board.columns, board.rows);
    for (int k = 0; k < row; ++k)
        cursor.Step(Move::Up, board.columns, board.rows);
    return cursor;
}

struct EdgeCase {
    const char* what;
    bool atRight, atTop;  // where it starts: right or left column, top or bottom row
    Move move;
    bool endsRight, endsTop;
};

// Corners, so that every move meets an edge on one side and not the other.
constexpr EdgeCase kEdges[] = {
    {"left at the left edge", false, false, Move::Left, false, false},
    {"down at the bottom edge", false, false, Move::Down, false, false},
    {"right at the right edge", true, true, Move::Right, true, true},
    {"up at the top edge", true, true, Move::Up, true, true},
    {"End at the right edge", true, false, Move::RowEnd, true, false},
    {"Home at the left edge", false, true, Move::RowStart, false, true},
    {"End from the left edge", false, true, Move::RowEnd, true, true},
    {"Home from the right edge", true, false, Move::RowStart, false, false},
};

}  // namespace

TEST(BoardCursorTest, MovesStopAtTheEdgesOfEveryBoard)
{
    for (const Board& board : kBoards) {
        const int right = board.columns - 1, top = board.rows - 1;
        for (const EdgeCase& c : kEdges) {
            SCOPED_TRACE(testing::Message() << board.columns << "x" << board.rows << ": " << c.what);
            BoardCursor cursor = CursorAt(c.atRight ? right : 0, c.atTop ? top : 0, board);
            cursor.Step(c.move, board.columns, board.rows);
            EXPECT_EQ(cursor.Column(), c.endsRight ? right : 0);
            EXPECT_EQ(cursor.Row(), c.endsTop ? top : 0);
        }
    }
}

TEST(BoardCursorTest, EachMoveGoesOneCellFromInside)
{
    const Board board{6, 6};
    struct Case {
        Move move;
        int column, row;
    };
    const Case cases[] = {
        {Move::Left, 1, 3},
        {Move::Right, 3, 3},
        {Move::Up, 2, 4},
        {Move::Down, 2, 2},
    };
    for (const Case& c : cases) {
        BoardCursor cursor = CursorAt(2, 3, board);
        cursor.Step(c.move, board.columns, board.rows);
        EXPECT_EQ(cursor.Column(), c.column);
        EXPECT_EQ(cursor.Row(), c.row);
    }
}

TEST(BoardCursorTest, StartsTopLeftAndStaysOnAShrinkingBoard)
{
    for (const Board& board : kBoards) {
        BoardCursor fresh;
        fresh.KeepInside(board.columns, board.rows);
        EXPECT_EQ(fresh.Column(), 0);
        EXPECT_EQ(fresh.Row(), board.rows - 1);
    }

    BoardCursor cursor = CursorAt(7, 7, {8, 8});
    cursor.KeepInside(6, 6);
    EXPECT_EQ(cursor.Column(), 5);
    EXPECT_EQ(cursor.Row(), 5);
    cursor.KeepInside(5, 4);
    EXPECT_EQ(cursor.Column(), 4);
    EXPECT_EQ(cursor.Row(), 3);
    // Growing again leaves it where it is: it is on the board.
    cursor.KeepInside(8, 8);
    EXPECT_EQ(cursor.Column(), 4);
    EXPECT_EQ(cursor.Row(), 3);

    BoardCursor empty = CursorAt(3, 2, {5, 4});
    empty.KeepInside(0, 0);
    EXPECT_EQ(empty.Column(), 0);
    EXPECT_EQ(empty.Row(), 0);
}
