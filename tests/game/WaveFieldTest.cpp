// The wave field: the kick table, the spring step with its edges and its
// second buffer, and the cases that put the field at rest.
#include "BoardTest.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// What one cell of the field should hold; cells not listed should be at 0.
struct Cell {
    int column, row;
    float xWave, xWaveVel, yWave, yWaveVel;
};

void ExpectField(const std::vector<Cell>& expected, float tolerance = 0.0f)
{
    for (int i = 0; i < nTilesY; ++i) {
        for (int j = 0; j < nTilesX; ++j) {
            Cell want{j, i, 0.0f, 0.0f, 0.0f, 0.0f};
            for (const Cell& cell : expected)
                if (cell.column == j && cell.row == i)
                    want = cell;
            const tagTile& tile = tiles[i][j];
            SCOPED_TRACE(testing::Message() << "row " << i << " column " << j);
            EXPECT_NEAR(tile.xWave, want.xWave, tolerance);
            EXPECT_NEAR(tile.xWaveVel, want.xWaveVel, tolerance);
            EXPECT_NEAR(tile.yWave, want.yWave, tolerance);
            EXPECT_NEAR(tile.yWaveVel, want.yWaveVel, tolerance);
        }
    }
}

constexpr float kEps = 1e-6f;

}  // namespace

class WaveFieldTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Deal(6, 6);
        bWaves = true;
    }
};

TEST_F(WaveFieldTest, KickAtAnInnerCellPushesItsEightNeighbours)
{
    game.Perturb(2, 2, 1.5f);

    ExpectField(
        {
            {1, 2, 0, -1.5f, 0, 0},
            {3, 2, 0, +1.5f, 0, 0},
            {2, 1, 0, 0, 0, +1.5f},
            {2, 3, 0, 0, 0, -1.5f},
            {1, 1, 0, -0.945f, 0, +0.945f},
            {1, 3, 0, -0.945f, 0, -0.945f},
            {3, 1, 0, +0.945f, 0, +0.945f},
            {3, 3, 0, +0.945f, 0, -0.945f},
        },
        kEps);
}

TEST_F(WaveFieldTest, KickAtACornerTouchesOnlyItsThreeNeighbours)
{
    struct Corner {
        int column, row;
        std::vector<Cell> field;
    };
    const float d = 0.63f;
    const Corner corners[] = {
        {0, 0, {{1, 0, 0, +1, 0, 0}, {0, 1, 0, 0, 0, -1}, {1, 1, 0, +d, 0, -d}}},
        {4, 0, {{3, 0, 0, -1, 0, 0}, {4, 1, 0, 0, 0, -1}, {3, 1, 0, -d, 0, -d}}},
        {0, 3, {{1, 3, 0, +1, 0, 0}, {0, 2, 0, 0, 0, +1}, {1, 2, 0, +d, 0, +d}}},
        {4, 3, {{3, 3, 0, -1, 0, 0}, {4, 2, 0, 0, 0, +1}, {3, 2, 0, -d, 0, +d}}},
    };
    for (const Corner& corner : corners) {
        SCOPED_TRACE(testing::Message() << "corner at column " << corner.column << " row " << corner.row);
        Deal(5, 4);  // not square, so a swapped column and row would show
        game.Perturb(corner.column, corner.row, 1.0f);
        ExpectField(corner.field, kEps);
    }
}

TEST_F(WaveFieldTest, SecondKickKeepsEightTenthsOfTheVelocityItAffects)
{
    At(3, 2).yWaveVel = 1.0f;  // a channel the kick leaves alone is not scaled
    At(2, 3).xWaveVel = 1.0f;
    At(3, 2).xWave = 0.5f;
    At(2, 2).xWaveVel = 1.0f;  // nor is the kicked cell itself

    game.Perturb(2, 2, 1.5f);
    game.Perturb(2, 2, 1.5f);

    EXPECT_FLOAT_EQ(At(3, 2).xWaveVel, 0.8f * 1.5f + 1.5f);
    EXPECT_EQ(At(3, 2).yWaveVel, 1.0f);
    EXPECT_EQ(At(2, 3).xWaveVel, 1.0f);
    EXPECT_EQ(At(3, 2).xWave, 0.5f);
    EXPECT_EQ(At(2, 2).xWaveVel, 1.0f);
    EXPECT_FLOAT_EQ(At(3, 1).xWaveVel, 0.8f * 0.945f + 0.945f);
    EXPECT_FLOAT_EQ(At(3, 1).yWaveVel, 0.8f * 0.945f + 0.945f);
}

TEST_F(WaveFieldTest, KicksDoNothingWhileTheOptionIsOff)
{
    bWaves = false;
    game.Perturb(2, 2, 1.5f);
    ExpectField({});
}

TEST_F(WaveFieldTest, FirstStepAfterAKickMovesEachNeighbourByItsVelocity)
{
    const float h = 0.04f;  // the longest update taken as one step
    game.Perturb(2, 2, 1.5f);
    game.UpdateState(h);

    // From rest every force is still 0: d = h v, and v is only damped.
    const float s = 1.5f, q = 0.945f, k = 0.97f;
    ExpectField(
        {
            {1, 2, h * -s, k * -s, 0, 0},
            {3, 2, h * s, k * s, 0, 0},
            {2, 1, 0, 0, h * s, k * s},
            {2, 3, 0, 0, h * -s, k * -s},
            {1, 1, h * -q, k * -q, h * q, k * q},
            {1, 3, h * -q, k * -q, h * -q, k * -q},
            {3, 1, h * q, k * q, h * q, k * q},
            {3, 3, h * q, k * q, h * -q, k * -q},
        },
        kEps);
}

// One step of 0.04 s from a single cell displaced by 1 and moving at 1. The
// cell itself: d = 1.04, v = 0.97 (1 + 0.04 (0.9 (0 - 1) - 0.7) / 0.2) = 0.6596.
// A neighbour with n cells around it feels 0.9 / n and gains
// v = 0.97 * 0.04 * 0.9 / n / 0.2: 0.0582 for 3, 0.03492 for 5, 0.021825 for 8.
TEST_F(WaveFieldTest, StepCouplesEachCellToTheMeanOfTheNeighboursInsideTheBoard)
{
    const float corner = 0.0582f, edge = 0.03492f, inner = 0.021825f;
    struct Case {
        int columns, rows;
        int column, row;  // the displaced cell
        std::vector<std::pair<int, int>> probes;
        std::vector<float> velocities;
    };
    const Case cases[] = {
        // before and after the cell in walking order: the step reads only
        // current fields, so both see the same mean
        {6, 6, 2, 2, {{1, 2}, {3, 2}, {2, 3}, {3, 3}}, {inner, inner, inner, inner}},
        {6, 6, 1, 1, {{0, 0}, {1, 0}, {0, 1}, {2, 2}}, {corner, edge, edge, inner}},
        {5, 4, 3, 2, {{4, 3}, {4, 2}, {3, 3}, {2, 1}}, {corner, edge, edge, inner}},
        {10, 6, 8, 2, {{9, 2}, {9, 1}, {7, 2}, {9, 3}}, {edge, edge, inner, edge}},  // widest board
    };
    for (const Case& c : cases) {
        for (bool yChannel : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows << (yChannel ? " y" : " x"));
            Deal(c.columns, c.rows);
            tagTile& source = At(c.column, c.row);
            (yChannel ? source.yWave : source.xWave) = 1.0f;
            (yChannel ? source.yWaveVel : source.xWaveVel) = 1.0f;

            game.UpdateState(0.04f);

            EXPECT_NEAR(yChannel ? source.yWave : source.xWave, 1.04f, kEps);
            EXPECT_NEAR(yChannel ? source.yWaveVel : source.xWaveVel, 0.6596f, kEps);
            for (size_t k = 0; k < c.probes.size(); ++k) {
                const tagTile& probe = At(c.probes[k].first, c.probes[k].second);
                EXPECT_NEAR(yChannel ? probe.yWaveVel : probe.xWaveVel, c.velocities[k], kEps) << "probe " << k;
                EXPECT_EQ(yChannel ? probe.yWave : probe.xWave, 0.0f);
                EXPECT_EQ(yChannel ? probe.xWaveVel : probe.yWaveVel, 0.0f);  // channels are apart
            }
        }
    }
}

TEST_F(WaveFieldTest, CellsOfVanishedTilesStillCarryTheWave)
{
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            At(j, i).nState = TILE_GONE;
    At(2, 2).xWave = 1.0f;
    At(2, 2).xWaveVel = 1.0f;

    game.UpdateState(0.04f);

    EXPECT_NEAR(At(2, 2).xWave, 1.04f, kEps);
    EXPECT_NEAR(At(2, 2).xWaveVel, 0.6596f, kEps);
    EXPECT_NEAR(At(3, 2).xWaveVel, 0.021825f, kEps);
}

TEST_F(WaveFieldTest, LongUpdatesAndAnInactiveWindowPutTheFieldAtRest)
{
    struct Case {
        float seconds;
        bool foreground;
        bool clears;
    };
    const Case cases[] = {
        {0.31f, true, true}, {0.1f, false, true}, {0.3f, true, false},  // the longest update that is still simulated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, foreground " << c.foreground);
        Deal(8, 8);
        for (auto& row : tiles)
            for (tagTile& tile : row)
                tile.xWave = tile.xWaveVel = tile.yWave = tile.yWaveVel = tile.xWaveNew = tile.yWaveVelNew = 0.5f;
        Deal(6, 6);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                At(j, i).xWave = At(j, i).yWaveVel = 0.5f;
        At(2, 2).xWave = 1.0f;
        bForeground = c.foreground;

        game.UpdateState(c.seconds);

        if (c.clears) {
            ExpectField({});
            EXPECT_EQ(At(2, 2).xWaveNew, 0.0f);
            EXPECT_EQ(At(2, 2).yWaveVelNew, 0.0f);
        } else {
            EXPECT_NE(At(2, 2).xWaveVel, 0.0f);
        }
        EXPECT_EQ(At(7, 7).xWave, 0.5f);  // outside the board in play
        EXPECT_EQ(At(6, 0).yWaveVel, 0.5f);
    }
}

TEST_F(WaveFieldTest, ClearWavesStopsTheTilesInPlayAndKeepsTheNextStep)
{
    Deal(8, 8);
    At(7, 7).xWaveVel = 0.5f;
    Deal(6, 6);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            At(j, i).xWave = At(j, i).xWaveVel = At(j, i).yWave = At(j, i).yWaveVel = 0.25f;
            At(j, i).xWaveNew = 0.75f;
        }

    game.ClearWaves();

    ExpectField({});
    EXPECT_EQ(At(3, 3).xWaveNew, 0.75f);
    EXPECT_EQ(At(7, 7).xWaveVel, 0.5f);
}

TEST_F(WaveFieldTest, WithTheOptionOffPlayLeavesTheFieldAtRest)
{
    bWaves = false;
    Pair(0, 0, 5, 5);
    game.Clicked(0, 0);
    game.UpdateState(0.2f);
    game.UpdateState(0.2f);
    game.Clicked(0, 0);  // bounce
    game.Clicked(5, 5);  // and its pair: the two vanish
    for (int k = 0; k < 4; ++k)
        game.UpdateState(0.2f);
    game.Clicked(1, 0);
    game.Clicked(2, 0);
    game.Clicked(3, 0);  // turns the two before it back
    for (int k = 0; k < 4; ++k)
        game.UpdateState(0.2f);

    EXPECT_EQ(At(0, 0).nState, TILE_GONE);
    EXPECT_EQ(At(3, 0).nState, TILE_UP);
    ExpectField({});
}

namespace {

// The step as the rules state it, cell by cell over a snapshot of the field:
// what an update of up to 0.04 s must give bit for bit.
void ReferenceStep(float h)
{
    tagTile before[kBoardRows][kBoardColumns];
    std::copy(&tiles[0][0], &tiles[0][0] + kBoardRows * kBoardColumns, &before[0][0]);
    const int order[8][2] = {{0, -1}, {0, +1}, {-1, 0}, {+1, 0}, {-1, -1}, {+1, -1}, {-1, +1}, {+1, +1}};
    for (int i = 0; i < nTilesY; ++i) {
        for (int j = 0; j < nTilesX; ++j) {
            float xSum = 0.0f, ySum = 0.0f;
            int n = 0;
            for (const auto& [dRow, dColumn] : order) {
                const int r = i + dRow, c = j + dColumn;
                if (r < 0 || r >= nTilesY || c < 0 || c >= nTilesX)
                    continue;
                xSum += before[r][c].xWave;
                ySum += before[r][c].yWave;
                ++n;
            }
            const tagTile& old = before[i][j];
            tagTile& tile = tiles[i][j];
            const float xForce = 0.9f * (xSum / n - old.xWave) - 0.7f * old.xWave;
            const float yForce = 0.9f * (ySum / n - old.yWave) - 0.7f * old.yWave;
            tile.xWave = old.xWave + h * old.xWaveVel;
            tile.xWaveVel = 0.97f * (old.xWaveVel + h * xForce / 0.2f);
            tile.yWave = old.yWave + h * old.yWaveVel;
            tile.yWaveVel = 0.97f * (old.yWaveVel + h * yForce / 0.2f);
        }
    }
}

// A field in motion everywhere, the same on every call.
void StirField()
{
    unsigned seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) % 2001) / 1000.0f - 1.0f;
    };
    for (int i = 0; i < nTilesY; ++i)
        for (int j = 0; j < nTilesX; ++j) {
            tagTile& tile = tiles[i][j];
            tile.xWave = next(), tile.xWaveVel = next(), tile.yWave = next(), tile.yWaveVel = next();
        }
}

// The largest displacement or velocity anywhere on the board.
float LargestMotion()
{
    float largest = 0.0f;
    for (int i = 0; i < nTilesY; ++i)
        for (int j = 0; j < nTilesX; ++j) {
            const tagTile& t = tiles[i][j];
            for (float value : {t.xWave, t.xWaveVel, t.yWave, t.yWaveVel})
                largest = std::isnan(value) ? INFINITY : std::max(largest, std::fabs(value));
        }
    return largest;
}

}  // namespace

// An update up to 0.04 s is one step; a longer one is the fewest equal steps
// of at most 0.04 s, each a whole step with its damping.
TEST_F(WaveFieldTest, UpdateIsTakenInEqualStepsOfAtMost40Milliseconds)
{
    struct Case {
        float seconds;
        int steps;
    };
    const Case cases[] = {
        {0.001f, 1}, {0.016f, 1}, {0.033f, 1}, {0.04f, 1},  {0.0401f, 2}, {0.08f, 2},
        {0.1f, 3},   {0.17f, 5},  {0.2f, 5},   {0.299f, 8}, {0.3f, 8},
    };
    for (const auto& [columns, rows] : {std::pair{6, 6}, std::pair{10, 6}, std::pair{5, 4}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << columns << "x" << rows << ", " << c.seconds << " s");
            Deal(columns, rows);
            StirField();
            for (int k = 0; k < c.steps; ++k)
                ReferenceStep(c.steps == 1 ? c.seconds : c.seconds / c.steps);
            tagTile expected[kBoardRows][kBoardColumns];
            std::copy(&tiles[0][0], &tiles[0][0] + kBoardRows * kBoardColumns, &expected[0][0]);

            StirField();
            game.UpdateState(c.seconds);

            for (int i = 0; i < rows; ++i)
                for (int j = 0; j < columns; ++j) {
                    const tagTile& got = tiles[i][j];
                    const tagTile& want = expected[i][j];
                    ASSERT_EQ(got.xWave, want.xWave) << "row " << i << " column " << j;
                    ASSERT_EQ(got.xWaveVel, want.xWaveVel) << "row " << i << " column " << j;
                    ASSERT_EQ(got.yWave, want.yWave) << "row " << i << " column " << j;
                    ASSERT_EQ(got.yWaveVel, want.yWaveVel) << "row " << i << " column " << j;
                }
        }
    }
}

// At any frame rate down to the slowest that is still simulated, a kick's
// disturbance stays small and dies away instead of growing.
TEST_F(WaveFieldTest, KickDiesAwayAtEveryUpdateLengthUpTo300Milliseconds)
{
    constexpr float kSimulated = 30.0f;  // seconds of play per update length
    constexpr float kLastStretch = 5.0f;
    std::string unstable;  // one line per update length that fails
    for (int ms = 1; ms <= 300; ++ms) {
        const float h = ms / 1000.0f;
        Deal(6, 6);
        game.Perturb(2, 2, 1.5f);
        const int updates = static_cast<int>(kSimulated / h);
        const int lastStretch = static_cast<int>(kLastStretch / h);
        float peak = 0.0f, late = 0.0f;
        for (int k = 0; k < updates; ++k) {
            game.UpdateState(h);
            const float motion = LargestMotion();
            peak = std::max(peak, motion);
            if (k >= updates - lastStretch)
                late = std::max(late, motion);
        }
        // Never beyond the kick's own size; at the end a hundredth of the peak.
        if (!(peak <= 1.5f && late < 0.01f * peak))
            unstable += std::to_string(ms) + " ms: peak " + std::to_string(peak) + ", last " +
                        std::to_string(kLastStretch) + " s " + std::to_string(late) + "\n";
    }
    EXPECT_EQ(unstable, "");
}

// A field that has died down so far that it moves nothing visibly is put at
// rest at once; one value a little larger anywhere keeps it going. A kick
// from play comes to rest, for good, within half a minute at 60 updates a
// second.
TEST_F(WaveFieldTest, AFieldDiedDownBelowOneHundredThousandthIsPutAtRest)
{
    const struct {
        float value;
        bool rests;
    } cases[] = {{0.9e-5f, true}, {-0.9e-5f, true}, {2e-5f, false}, {-2e-5f, false}};
    for (const auto& c : cases) {
        for (float tagTile::*field : {&tagTile::xWave, &tagTile::xWaveVel, &tagTile::yWave, &tagTile::yWaveVel}) {
            SCOPED_TRACE(testing::Message() << "value " << c.value);
            Deal(6, 6);
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j)
                    At(j, i).*field = 0.5e-5f;
            At(4, 1).*field = c.value;

            game.UpdateState(1.0f / 60);

            if (c.rests)
                ExpectField({});
            else
                EXPECT_GT(LargestMotion(), 0.0f);
        }
    }

    Deal(8, 8);
    game.Perturb(3, 3, 1.5f);
    int updates = 0;
    while (LargestMotion() > 0.0f && updates < 60 * 30) {
        game.UpdateState(1.0f / 60);
        ++updates;
    }
    EXPECT_LT(updates, 60 * 30) << "still moving after 30 s";
    for (int k = 0; k < 60; ++k)
        game.UpdateState(1.0f / 60);
    ExpectField({});
}
