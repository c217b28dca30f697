// A fixture that puts the shared board back to its program-start state and
// deals boards whose faces the test knows: the deal draws faces from rand
// seeded by the clock, so tests that need particular pairs set them by hand.
// The test holds boardLock throughout, as every caller of the rules does.
#pragma once

#include "data.h"
#include "KalventoGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <mutex>

class BoardTest : public ::testing::Test {
protected:
    // Completes any turn, bounce or vanishing under way; being over 0.3 s it
    // also puts the wave field at rest.
    static constexpr float kFinish = 0.31f;

    void SetUp() override
    {
        ResetSharedState();
        if (!board.owns_lock())  // a table of cases calls SetUp again for each
            board.lock();
    }
    void TearDown() override
    {
        if (board.owns_lock())
            board.unlock();
        ResetSharedState();
    }

    /// A fresh deal of columns by rows, then a face of its own for every
    /// cell (its row-major index), so no two tiles match until Pair says so.
    void Deal(int columns, int rows)
    {
        nTilesX = columns;
        nTilesY = rows;
        game.InitGame();
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j)
                tiles[i][j].nType = i * columns + j;
    }

    static tagTile& At(int column, int row) { return tiles[row][column]; }

    static void Pair(int column, int row, int otherColumn, int otherRow)
    {
        At(otherColumn, otherRow).nType = At(column, row).nType;
    }

    /// Clicks a face-down tile and lets its turn complete.
    void TurnUp(int column, int row)
    {
        game.Clicked(column, row);
        game.UpdateState(kFinish);
    }

    /// Tiles whose state nOpen is meant to count.
    static int CountOpen()
    {
        int count = 0;
        for (int i = 0; i < nTilesY; ++i)
            for (int j = 0; j < nTilesX; ++j)
                switch (tiles[i][j].nState) {
                case TILE_OPENING:
                case TILE_UP:
                case TILE_BOUNCE:
                case TILE_VANISHING:
                    ++count;
                }
        return count;
    }

    static int CountInState(int32_t state)
    {
        int count = 0;
        for (int i = 0; i < nTilesY; ++i)
            for (int j = 0; j < nTilesX; ++j)
                count += tiles[i][j].nState == state;
        return count;
    }

    /// Seeds rand and returns the number it will give first, so that a test
    /// can tell afterwards whether an operation drew a random number.
    static int SeedAndPeek(unsigned seed)
    {
        srand(seed);
        const int first = rand();
        srand(seed);
        return first;
    }

    /// Every cell in play face down with a face, each face used exactly
    /// twice, `faces` faces in all.
    static void ExpectFreshDeal(int faces)
    {
        std::map<int, int> uses;
        for (int i = 0; i < nTilesY; ++i) {
            for (int j = 0; j < nTilesX; ++j) {
                const tagTile& tile = tiles[i][j];
                EXPECT_EQ(tile.nState, TILE_DOWN) << "row " << i << " column " << j;
                EXPECT_EQ(tile.nNextState, TILE_DOWN);
                EXPECT_GE(tile.nType, 0);
                EXPECT_LT(tile.nType, kFaceCount);
                ++uses[tile.nType];
            }
        }
        EXPECT_EQ(static_cast<int>(uses.size()), faces);
        for (const auto& [face, count] : uses)
            EXPECT_EQ(count, 2) << "face " << face;
        EXPECT_EQ(nTypes, kFaceCount);
        EXPECT_EQ(nOpen, 0);
        EXPECT_EQ(nOff, 0);
    }

    KalventoGame game;
    /// Held from SetUp to TearDown; a test whose other threads take it lets it go.
    std::unique_lock<FairLock> board{boardLock, std::defer_lock};
};
