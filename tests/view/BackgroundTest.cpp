// The background sheet as GL receives it: one front-facing triangle pair per
// lattice cell, flat and regular without waves, and with waves only the
// points under inner tiles moving — never the margin ring or the corners.
#include "ViewFixture.h"

#include <cmath>

namespace {

using BackgroundTest = ViewTest;

struct SheetCase {
    int columns, rows;
    size_t triangles;
};
const SheetCase kSheets[] = {{5, 4, 60}, {6, 6, 98}, {8, 8, 162}};

/// The lattice row and column of a captured vertex, from its texture
/// coordinate (which the waves never change).
std::array<int, 2> LatticeOf(const FeedbackVertex& v, int columns, int rows)
{
    return {static_cast<int>(std::lround(v.t * (rows + 2))) - 1,
            static_cast<int>(std::lround(v.s * (columns + 2))) - 1};
}

}  // namespace

TEST_F(BackgroundTest, FlatSheetCoversTheBoardAndMargin)
{
    for (const SheetCase& sheet : kSheets) {
        SCOPED_TRACE(std::to_string(sheet.columns) + "x" + std::to_string(sheet.rows));
        LayBoard(sheet.columns, sheet.rows, TILE_DOWN);
        // With culling on: a triangle wound the wrong way would be missing.
        const std::vector<Triangle> triangles = Capture([&] { view->RenderBackground(); }, true);
        EXPECT_EQ(triangles.size(), sheet.triangles);

        float minS = 1, maxS = 0, minT = 1, maxT = 0;
        for (const Triangle& triangle : triangles) {
            for (const FeedbackVertex& v : triangle) {
                const auto [r, c] = LatticeOf(v, sheet.columns, sheet.rows);
                EXPECT_NEAR(v.x, c - sheet.columns / 2.0f + 0.5f, 1e-4f);
                EXPECT_NEAR(v.y, r - sheet.rows / 2.0f + 0.5f, 1e-4f);
                EXPECT_NEAR(v.z, -8.0f, 1e-4f);
                minS = std::min(minS, v.s), maxS = std::max(maxS, v.s);
                minT = std::min(minT, v.t), maxT = std::max(maxT, v.t);
            }
        }
        EXPECT_FLOAT_EQ(minS, 0.0f);
        EXPECT_FLOAT_EQ(minT, 0.0f);
        EXPECT_FLOAT_EQ(maxS, (sheet.columns + 1.0f) / (sheet.columns + 2.0f));
        EXPECT_FLOAT_EQ(maxT, (sheet.rows + 1.0f) / (sheet.rows + 2.0f));
    }
}

TEST_F(BackgroundTest, WavesMoveOnlyPointsUnderInnerTiles)
{
    constexpr float kWave = 2.0f;  // big, and left in every cell of the 10 by 10 board
    bWaves = true;
    for (const SheetCase& sheet : kSheets) {
        SCOPED_TRACE(std::to_string(sheet.columns) + "x" + std::to_string(sheet.rows));
        LayBoard(sheet.columns, sheet.rows, TILE_DOWN);
        for (auto& row : tiles) {
            for (tagTile& tile : row) {
                tile.xWave = kWave;
                tile.yWave = -kWave;
            }
        }
        const std::vector<Triangle> triangles = Capture([&] { view->RenderBackground(); }, true);
        EXPECT_EQ(triangles.size(), sheet.triangles);
        for (const Triangle& triangle : triangles) {
            for (const FeedbackVertex& v : triangle) {
                const auto [r, c] = LatticeOf(v, sheet.columns, sheet.rows);
                const bool movesSideways = c >= 1 && c <= sheet.columns - 2 && r >= 0 && r < sheet.rows;
                const bool movesUpDown = r >= 1 && r <= sheet.rows - 2 && c >= 0 && c < sheet.columns;
                SCOPED_TRACE("point " + std::to_string(r) + ", " + std::to_string(c));
                EXPECT_NEAR(v.x, c - sheet.columns / 2.0f + 0.5f + (movesSideways ? 0.3f * kWave : 0.0f), 1e-4f);
                EXPECT_NEAR(v.y, r - sheet.rows / 2.0f + 0.5f - (movesUpDown ? 0.3f * kWave : 0.0f), 1e-4f);
            }
        }
    }
}
