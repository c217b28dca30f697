// Picking by GL selection on this Mesa: presses hit the tile drawn under the
// 5 by 5 pixel region, the first in drawing order wins, gaps and gone tiles
// hit nothing; a hit is handed to the click rule; motion is recorded only
// inside the view.
#include "MemoryGauges.h"
#include "ViewFixture.h"

#include <thread>

namespace {

using PickingTest = ViewTest;

struct PressCase {
    const char* what;
    int columns, rows;
    int x, y;          // view pixels, y down
    int column, row;   // expected hit, or -1, -1
    int bouncer = -1;  // column of a tile in row 1 bouncing at its largest
    int gone = -1;     // column of a gone tile in row 1
};

// At 265 by 245 a 5 by 4 cell is 53 by 61.25 pixels with a 7.35-pixel gap
// between rows; an 8 by 8 cell is 33.1 by 30.6 with gaps of about 4.
const PressCase kPresses[] = {
    {"tile centre", 5, 4, 132, 153, 2, 1},
    {"top row at the top edge", 5, 4, 20, 2, 0, 3},
    {"bottom row", 5, 4, 245, 235, 4, 0},
    {"wide gap between rows", 5, 4, 132, 122, -1, -1},
    {"narrow gap between rows: the lower row", 8, 8, 82, 122, 2, 3},
    {"narrow gap between columns: the lower column", 8, 8, 99, 107, 2, 4},
    {"gone tile", 5, 4, 132, 153, -1, -1, -1, 2},
    {"bouncing tile drawn first wins over its neighbour", 5, 4, 122, 153, 1, 1, 1},
    {"neighbour drawn first wins over a bouncing tile", 5, 4, 143, 153, 2, 1, 3},
};

}  // namespace

TEST_F(PickingTest, PressHitsTheFirstTileDrawnUnderIt)
{
    for (const PressCase& c : kPresses) {
        SCOPED_TRACE(c.what);
        LayBoard(c.columns, c.rows, TILE_DOWN);
        if (c.bouncer >= 0) {
            Tile(c.bouncer, 1).nState = TILE_BOUNCE;
            Tile(c.bouncer, 1).fPhase = 0.5f;  // 2.25 times its size
        }
        if (c.gone >= 0)
            Tile(c.gone, 1).nState = TILE_GONE;
        view->InitDisplay(kWidth, kHeight);
        int column = 99, row = 99;
        EXPECT_EQ(view->PickTile(c.x, c.y, column, row), c.column != -1);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(row, c.row);
    }
}

TEST_F(PickingTest, PressPlaysThePickedTile)
{
    {
        std::lock_guard board(boardLock);
        game->InitGame();
    }
    view->InitDisplay(kWidth, kHeight);

    view->MouseDown(132.7f, 153.9f);  // fractions are cut off
    EXPECT_EQ(nXTileDown, 2);
    EXPECT_EQ(nYTileDown, 1);
    EXPECT_EQ(Tile(2, 1).nState, TILE_OPENING);

    view->MouseDown(132.0f, 122.0f);  // the gap: no hit, no click
    EXPECT_EQ(nXTileDown, -1);
    EXPECT_EQ(nYTileDown, -1);
    int opening = 0;
    for (int row = 0; row < nTilesY; ++row)
        for (int column = 0; column < nTilesX; ++column)
            opening += Tile(column, row).nState == TILE_OPENING;
    EXPECT_EQ(opening, 1);
}

TEST_F(PickingTest, RepeatedPressesDoNotGrowTheHeap)
{
    // Mesa keeps what it is sent in immediate mode during selection; a pass
    // that sent the bodies that way grew the heap by about 87 KB a press.
    LayBoard(8, 8, TILE_DOWN);
    view->InitDisplay(kWidth, kHeight);
    int column, row;
    for (int press = 0; press < 30; ++press)
        view->PickTile(82, 100 + press, column, row);
    const size_t before = HeapBytesInUse();
    for (int press = 0; press < 300; ++press)
        view->PickTile(82, 100 + press % 40, column, row);
    EXPECT_LT(HeapBytesInUse(), before + (1u << 20));
}

TEST_F(PickingTest, MotionIsRecordedOnlyInsideTheView)
{
    struct Case {
        uint32_t transit;
        bool recorded;
    };
    const Case cases[] = {
        {B_ENTERED_VIEW, false}, {B_INSIDE_VIEW, true}, {B_EXITED_VIEW, false}, {B_OUTSIDE_VIEW, false}};
    float x = 10.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transit);
        const float before = xMousePos;
        x += 7.5f;
        view->MouseMoved(x, x + 1.0f, c.transit);
        EXPECT_EQ(xMousePos, c.recorded ? x : before);
        if (c.recorded) {
            EXPECT_EQ(yMousePos, x + 1.0f);
        }
    }
}

TEST_F(PickingTest, FramesAndPressesOnTwoThreads)
{
    // The game thread draws while the GUI thread presses, moves the pointer
    // and sets the display up again: run under ThreadSanitizer this shows
    // the locks keep them apart. Every press lands on the centre of a tile
    // not pressed before, so whatever the frames and updates did meanwhile,
    // that tile was face down and the press must have picked and turned it.
    // (A tile tilted by the wave still covers its own centre.)
    {
        std::lock_guard board(boardLock);
        game->InitGame();
    }
    bSpotlight = true;
    bWaves = true;
    std::thread gameThread([&] {
        for (int frame = 0; frame < 40; ++frame) {
            view->RenderFrame();
            view->SwapBuffers();
            std::lock_guard board(boardLock);
            game->UpdateState(0.02f);
        }
    });
    for (int press = 0; press < nTilesX * nTilesY; ++press) {
        SCOPED_TRACE(press);
        const int column = press % nTilesX, row = press / nTilesX;
        std::array<int, 2> centre;
        {
            std::lock_guard board(boardLock);
            centre = PixelOf(Tile(column, row).xPos, Tile(column, row).yPos);
        }
        const float x = static_cast<float>(centre[0]), y = static_cast<float>(kHeight - centre[1]);
        view->MouseMoved(x, y, B_INSIDE_VIEW);
        view->MouseDown(x, y);
        EXPECT_EQ(nXTileDown, column);
        EXPECT_EQ(nYTileDown, row);
        {
            std::lock_guard board(boardLock);
            EXPECT_NE(Tile(column, row).nState, TILE_DOWN);
        }
        EXPECT_EQ(xMousePos, x);
        if (press % 5 == 0)
            view->InitDisplay(kWidth, kHeight);
    }
    gameThread.join();
}
