// The deal: faces in pairs, the cell centres, and what a deal leaves alone.
#include "BoardTest.h"

#include <cstring>

namespace {

// The expected values follow from the size: two tiles per face give columns * rows / 2 faces, and
// centring unit cells on the origin puts the first centre at -(count - 1) / 2. For 5 by 4 that is
// 10 faces, -2.0 across and -1.5 down.
struct BoardSize {
    int columns;
    int rows;
    int faces;     // distinct faces a deal of this size uses
    float firstX;  // centre of column 0
    float firstY;  // centre of row 0
};

constexpr BoardSize kSizes[] = {
    {5, 4, 10, -2.0f, -1.5f},
    {6, 6, 18, -2.5f, -2.5f},
    {8, 8, 32, -3.5f, -3.5f},
};

}  // namespace

using DealTest = BoardTest;

TEST_F(DealTest, EveryUsedFaceLiesOnExactlyTwoFaceDownTiles)
{
    for (const BoardSize& size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.columns << "x" << size.rows);
        nTilesX = size.columns;
        nTilesY = size.rows;
        // Faces are drawn at random, so one good deal proves little; repeating also deals over a
        // board already dealt.
        for (int deal = 0; deal < 20; ++deal) {
            tiles[0][0].xWaveVel = 1.0f;  // a deal puts the field at rest
            game.InitGame();
            ExpectFreshDeal(size.faces);
            EXPECT_EQ(tiles[0][0].xWaveVel, 0.0f);
        }
    }
}

TEST_F(DealTest, TilesSitOnCellCentresAroundTheOrigin)
{
    for (const BoardSize& size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.columns << "x" << size.rows);
        nTilesX = size.columns;
        nTilesY = size.rows;
        game.InitGame();
        for (int i = 0; i < size.rows; ++i) {
            for (int j = 0; j < size.columns; ++j) {
                // Exact float comparison holds here because every centre is a multiple of 0.5,
                // which a float stores exactly.
                EXPECT_EQ(tiles[i][j].xPos, size.firstX + j);
                EXPECT_EQ(tiles[i][j].yPos, size.firstY + i);
            }
        }
        // The last centre mirrors the first: with 5 columns, -2.0 + 4 = 2.0.
        EXPECT_EQ(tiles[size.rows - 1][size.columns - 1].xPos, -size.firstX);
        EXPECT_EQ(tiles[size.rows - 1][size.columns - 1].yPos, -size.firstY);
    }
}

TEST_F(DealTest, SmallerDealLeavesOuterCellsAndAnimationFieldsAsTheyWere)
{
    Deal(8, 8);
    At(7, 7).nState = TILE_UP;
    At(7, 7).xWave = 0.5f;
    // Column 2 would fit the smaller board but row 6 does not, so this cell is outside by its row
    // alone.
    At(2, 6).nState = TILE_BOUNCE;
    At(3, 2).nVariant = 6;
    At(3, 2).fPhase = 0.7f;
    At(3, 2).xWaveNew = 0.25f;
    At(3, 2).xWave = 0.125f;
    // The snapshot must come after the marks above and before the second deal, or the comparison
    // would miss them.
    tagTile before[kBoardRows][kBoardColumns];
    std::memcpy(before, tiles, sizeof tiles);

    Deal(6, 6);

    for (int i = 0; i < kBoardRows; ++i) {
        for (int j = 0; j < kBoardColumns; ++j) {
            if (i >= 6 || j >= 6) {
                EXPECT_EQ(std::memcmp(&tiles[i][j], &before[i][j], sizeof(tagTile)), 0)
                    << "row " << i << " column " << j;
            }
        }
    }
    // This cell is inside both boards: the deal resets its state and xWave but keeps the other
    // three fields.
    EXPECT_EQ(At(3, 2).nVariant, 6);
    EXPECT_EQ(At(3, 2).fPhase, 0.7f);
    EXPECT_EQ(At(3, 2).xWaveNew, 0.25f);
    EXPECT_EQ(At(3, 2).xWave, 0.0f);
    EXPECT_EQ(At(3, 2).nState, TILE_DOWN);
}

TEST_F(DealTest, BeforeTheFirstDealEveryTileIsGoneAndClicksDoNothing)
{
    KalventoGame fresh;  // sets the 5 by 4 board and deals nothing
    ASSERT_EQ(nTilesX, 5);
    ASSERT_EQ(nTilesY, 4);
    const int firstRandom = SeedAndPeek(17);

    for (int i = 0; i < nTilesY; ++i)
        for (int j = 0; j < nTilesX; ++j)
            fresh.Clicked(j, i);

    const tagTile zero{};
    for (int i = 0; i < nTilesY; ++i)
        for (int j = 0; j < nTilesX; ++j)
            EXPECT_EQ(std::memcmp(&tiles[i][j], &zero, sizeof zero), 0) << "row " << i << " column " << j;
    EXPECT_EQ(nOpen, 0);
    EXPECT_EQ(nOff, 0);
    // Still the first number after seeding, so no click drew from rand.
    EXPECT_EQ(rand(), firstRandom);
}
