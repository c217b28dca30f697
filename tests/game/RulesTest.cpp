// The click rule, the pair check and the state advance, played on a 6 by 6
// board with known faces. Kicks are read off the wave field: with it at rest
// a kick f gives the right-hand neighbour an x velocity of +f, the left-hand
// one -f, and a neighbour one row higher a y velocity of -f.
#include "BoardTest.h"

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr float kStep = 0.1f / 0.3f;  // fPhase gained in an update of 0.1 s

}  // namespace

class RulesTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Deal(6, 6);
    }

    /// The pair at (1, 1) and (4, 4) both turning up; the first finishes and
    /// starts to vanish, the second is marked and still turning.
    void FinishFirstOfPairEarly()
    {
        Pair(1, 1, 4, 4);
        game.Clicked(1, 1);
        game.Clicked(4, 4);
        At(1, 1).fPhase = 0.9f;
        game.UpdateState(0.1f);
    }
};

TEST_F(RulesTest, ClickOnFaceDownTileStartsItsTurn)
{
    bWaves = true;
    game.Clicked(2, 3);

    EXPECT_EQ(At(2, 3).nState, TILE_OPENING);
    EXPECT_EQ(At(2, 3).fPhase, 0.0f);
    EXPECT_GE(At(2, 3).nVariant, 0);
    EXPECT_LT(At(2, 3).nVariant, 8);
    EXPECT_EQ(nOpen, 1);
    EXPECT_EQ(At(3, 3).xWaveVel, 1.5f);
    EXPECT_EQ(At(1, 3).xWaveVel, -1.5f);
}

TEST_F(RulesTest, ClickOnAnimatedOrGoneTileChangesNothingAndDrawsNoRandom)
{
    const int32_t states[] = {TILE_OPENING, TILE_CLOSING, TILE_BOUNCE, TILE_VANISHING, TILE_GONE};
    bWaves = true;
    for (int32_t state : states) {
        SCOPED_TRACE(testing::Message() << "state " << state);
        At(2, 3).nState = state;
        At(2, 3).fPhase = 0.4f;
        At(2, 3).nVariant = 1;
        nOpen = 1;
        tagTile before[kBoardRows][kBoardColumns];
        std::memcpy(before, tiles, sizeof tiles);
        const int firstRandom = SeedAndPeek(5);

        game.Clicked(2, 3);

        EXPECT_EQ(std::memcmp(before, tiles, sizeof tiles), 0);
        EXPECT_EQ(nOpen, 1);
        EXPECT_EQ(rand(), firstRandom);
    }
}

TEST_F(RulesTest, ClickOnFaceUpTileBouncesAndItIsFaceUpAgainAfterwards)
{
    TurnUp(2, 3);
    bWaves = true;

    game.Clicked(2, 3);
    EXPECT_EQ(At(2, 3).nState, TILE_BOUNCE);
    EXPECT_EQ(At(2, 3).fPhase, 0.0f);
    EXPECT_GE(At(2, 3).nVariant, 0);
    EXPECT_LT(At(2, 3).nVariant, 3);
    EXPECT_EQ(At(3, 3).xWaveVel, 1.0f);
    EXPECT_EQ(nOpen, 1);

    game.UpdateState(0.15f);
    EXPECT_EQ(At(2, 3).nState, TILE_BOUNCE);
    EXPECT_EQ(nOpen, 1);
    game.UpdateState(0.16f);
    EXPECT_EQ(At(2, 3).nState, TILE_UP);
    EXPECT_EQ(At(2, 3).fPhase, 0.0f);
    EXPECT_EQ(nOpen, 1);
}

TEST_F(RulesTest, ThirdClickTurnsBackTwoNonMatchingFaceUpTiles)
{
    TurnUp(0, 0);
    TurnUp(4, 4);
    ASSERT_EQ(nOpen, 2);
    bWaves = true;  // the last update left the field at rest

    game.Clicked(5, 0);

    for (const auto& [column, row] : {std::pair{0, 0}, std::pair{4, 4}}) {
        EXPECT_EQ(At(column, row).nState, TILE_CLOSING);
        EXPECT_EQ(At(column, row).fPhase, 0.0f);
        EXPECT_GE(At(column, row).nVariant, 0);
        EXPECT_LT(At(column, row).nVariant, 6);
        EXPECT_EQ(At(column + 1, row).xWaveVel, 1.5f) << "kick at column " << column;
    }
    EXPECT_EQ(At(3, 4).xWaveVel, -1.5f);
    EXPECT_EQ(At(5, 0).nState, TILE_OPENING);
    EXPECT_EQ(At(4, 0).xWaveVel, -1.5f);
    EXPECT_EQ(At(5, 1).yWaveVel, -1.5f);
    EXPECT_EQ(nOpen, 1);

    game.UpdateState(kFinish);
    EXPECT_EQ(At(0, 0).nState, TILE_DOWN);
    EXPECT_EQ(At(4, 4).nState, TILE_DOWN);
    EXPECT_EQ(At(5, 0).nState, TILE_UP);
}

TEST_F(RulesTest, HalfOpenTileTurnsBackFromWhereItIsWithItsVariantAndNoKick)
{
    TurnUp(0, 0);
    game.Clicked(4, 4);
    At(4, 4).fPhase = 0.25f;
    At(4, 4).nVariant = 7;
    bWaves = true;
    game.ClearWaves();

    game.Clicked(5, 0);

    EXPECT_EQ(At(4, 4).nState, TILE_CLOSING);
    EXPECT_EQ(At(4, 4).fPhase, 0.75f);
    EXPECT_EQ(At(4, 4).nVariant, 7);
    for (int i = 3; i <= 5; ++i)
        for (int j = 3; j <= 5; ++j)
            EXPECT_EQ(At(j, i).xWaveVel, 0.0f) << "row " << i << " column " << j;
    EXPECT_EQ(At(0, 0).nState, TILE_CLOSING);
    EXPECT_EQ(At(0, 0).fPhase, 0.0f);
    EXPECT_EQ(At(5, 0).nState, TILE_OPENING);
    EXPECT_EQ(nOpen, 1);
}

// The second tile to finish its turn runs the pair check; a partner that the
// board's walk has yet to reach vanishes a step further in the same update.
TEST_F(RulesTest, MatchedPairVanishesWhenTheSecondTurnCompletes)
{
    struct Order {
        int firstColumn, firstRow, secondColumn, secondRow;
        float firstPhase;  // of the first tile after the matching update
    };
    const float update = 0.04f;  // taken as one wave step
    const Order orders[] = {
        {1, 1, 4, 4, 0.0f},
        {4, 4, 1, 1, update / 0.3f},
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(testing::Message() << "first at column " << order.firstColumn);
        SetUp();
        Pair(order.firstColumn, order.firstRow, order.secondColumn, order.secondRow);
        TurnUp(order.firstColumn, order.firstRow);
        game.Clicked(order.secondColumn, order.secondRow);
        At(order.secondColumn, order.secondRow).fPhase = 0.9f;
        bWaves = true;
        game.ClearWaves();

        game.UpdateState(update);

        EXPECT_EQ(At(order.firstColumn, order.firstRow).nState, TILE_VANISHING);
        EXPECT_EQ(At(order.secondColumn, order.secondRow).nState, TILE_VANISHING);
        EXPECT_FLOAT_EQ(At(order.firstColumn, order.firstRow).fPhase, order.firstPhase);
        EXPECT_EQ(At(order.secondColumn, order.secondRow).fPhase, 0.0f);
        // Kicked from rest in this update, then one step: velocity times 0.97.
        EXPECT_FLOAT_EQ(At(order.firstColumn + 1, order.firstRow).xWaveVel, 0.97f * -1.8f);
        EXPECT_FLOAT_EQ(At(order.secondColumn + 1, order.secondRow).xWaveVel, 0.97f * -1.8f);
        EXPECT_EQ(nOpen, 2);

        game.UpdateState(kFinish);
        EXPECT_EQ(At(order.firstColumn, order.firstRow).nState, TILE_GONE);
        EXPECT_EQ(At(order.secondColumn, order.secondRow).nState, TILE_GONE);
        EXPECT_EQ(nOpen, 0);
        EXPECT_EQ(nOff, 2);
    }
}

TEST_F(RulesTest, FirstOfPairToFinishVanishesAtOnceAndTheSecondAfterItsTurn)
{
    FinishFirstOfPairEarly();
    EXPECT_EQ(At(1, 1).nState, TILE_VANISHING);
    EXPECT_EQ(At(4, 4).nState, TILE_OPENING);
    EXPECT_EQ(At(4, 4).nNextState, TILE_VANISHING);

    game.UpdateState(0.25f);
    EXPECT_EQ(At(4, 4).nState, TILE_UP);

    bWaves = true;
    game.ClearWaves();
    game.UpdateState(0.01f);
    EXPECT_EQ(At(4, 4).nState, TILE_VANISHING);
    EXPECT_EQ(At(4, 4).fPhase, 0.0f);
    EXPECT_FLOAT_EQ(At(5, 4).xWaveVel, 0.97f * -1.5f);
    EXPECT_EQ(nOpen, 2);
}

TEST_F(RulesTest, MatchedTileStillTurningUpIsNotTurnedBack)
{
    FinishFirstOfPairEarly();
    const float phase = At(4, 4).fPhase;

    game.Clicked(0, 5);

    EXPECT_EQ(At(4, 4).nState, TILE_OPENING);
    EXPECT_EQ(At(4, 4).fPhase, phase);
    EXPECT_EQ(At(1, 1).nState, TILE_VANISHING);
    EXPECT_EQ(nOpen, 3);
}

TEST_F(RulesTest, MatchedBouncingTileVanishesFromThePhaseItsBounceReached)
{
    Pair(1, 1, 4, 4);
    TurnUp(1, 1);
    game.Clicked(1, 1);
    At(1, 1).fPhase = 0.4f;
    game.Clicked(4, 4);
    At(4, 4).fPhase = 0.95f;

    game.UpdateState(0.1f);
    EXPECT_EQ(At(1, 1).nState, TILE_VANISHING);
    EXPECT_EQ(At(1, 1).fPhase, 0.4f + kStep);
    EXPECT_EQ(At(4, 4).nState, TILE_VANISHING);

    game.UpdateState(0.1f);  // the shortened vanishing is over first
    EXPECT_EQ(At(1, 1).nState, TILE_GONE);
    EXPECT_EQ(At(4, 4).nState, TILE_VANISHING);
    EXPECT_EQ(nOff, 1);
    EXPECT_EQ(nOpen, 1);
}

// Each animation from phase 0 under a run of updates: how many updates it
// takes to end, with the phase the update before the last leaves.
TEST_F(RulesTest, AnimationsEndOnceThePhasePassesOne)
{
    struct Animation {
        int32_t from, to;
        int open;  // nOpen for this tile alone
    };
    const Animation animations[] = {
        {TILE_OPENING, TILE_UP, 1},
        {TILE_CLOSING, TILE_DOWN, 0},
        {TILE_BOUNCE, TILE_UP, 1},
        {TILE_VANISHING, TILE_GONE, 1},
    };
    struct Run {
        std::vector<float> seconds;
        float phaseBeforeLast;  // negative: not checked
    };
    const Run runs[] = {
        {{0.4f}, -1.0f},
        {{0.3f, 0.01f}, 1.0f},  // lands exactly on 1: not yet over
        {{0.1f, 0.1f, 0.1f, 0.1f}, 3 * kStep},
    };
    for (const Animation& animation : animations) {
        for (const Run& run : runs) {
            SCOPED_TRACE(testing::Message() << "from " << animation.from << " in " << run.seconds.size());
            SetUp();
            At(2, 3).nState = animation.from;
            At(2, 3).fPhase = 0.0f;
            nOpen = animation.open;
            for (size_t k = 0; k + 1 < run.seconds.size(); ++k)
                game.UpdateState(run.seconds[k]);
            EXPECT_EQ(At(2, 3).nState, animation.from);
            if (run.phaseBeforeLast >= 0.0f) {
                EXPECT_FLOAT_EQ(At(2, 3).fPhase, run.phaseBeforeLast);
            }
            EXPECT_LE(At(2, 3).fPhase, 1.0f);

            game.UpdateState(run.seconds.back());
            EXPECT_EQ(At(2, 3).nState, animation.to);
            EXPECT_EQ(At(2, 3).fPhase, 0.0f);
            EXPECT_EQ(nOpen, CountOpen());
        }
    }
}

TEST_F(RulesTest, LastTileToVanishDealsANewBoardInTheSameUpdate)
{
    Deal(5, 4);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j)
            At(j, i).nState = TILE_GONE;
    for (int column : {0, 1}) {
        At(column, 0).nState = TILE_VANISHING;
        At(column, 0).fPhase = 0.5f;
    }
    nOpen = 2;
    nOff = 18;

    game.UpdateState(0.2f);

    ExpectFreshDeal(10);
}

TEST_F(RulesTest, TileMatchedWhileOpeningThenTurnedBackVanishesAfterItsNextTurn)
{
    FinishFirstOfPairEarly();
    game.UpdateState(0.25f);
    ASSERT_EQ(At(1, 1).nState, TILE_VANISHING);
    ASSERT_EQ(At(4, 4).nState, TILE_UP);

    game.Clicked(0, 5);  // before the update that would start its vanishing
    EXPECT_EQ(At(4, 4).nState, TILE_CLOSING);
    EXPECT_EQ(At(4, 4).nNextState, TILE_VANISHING);
    EXPECT_EQ(nOpen, 2);

    game.UpdateState(0.4f);
    EXPECT_EQ(At(1, 1).nState, TILE_GONE);
    EXPECT_EQ(At(4, 4).nState, TILE_DOWN);
    EXPECT_EQ(At(0, 5).nState, TILE_UP);

    game.Clicked(4, 4);
    game.UpdateState(0.4f);
    EXPECT_EQ(At(4, 4).nState, TILE_UP);  // no match with the tile at (0, 5)
    game.UpdateState(0.01f);
    EXPECT_EQ(At(4, 4).nState, TILE_VANISHING);
    game.UpdateState(0.4f);
    EXPECT_EQ(At(4, 4).nState, TILE_GONE);
    EXPECT_EQ(At(0, 5).nState, TILE_UP);
    EXPECT_EQ(nOff, 2);
    EXPECT_EQ(nOpen, 1);
}

TEST_F(RulesTest, VanishingPairStillCountsAsOpen)
{
    for (int column : {1, 4}) {
        At(column, 1).nState = TILE_VANISHING;
        At(column, 1).fPhase = 0.2f;
    }
    nOpen = 2;

    game.Clicked(0, 0);
    EXPECT_EQ(At(0, 0).nState, TILE_OPENING);
    EXPECT_EQ(nOpen, 3);

    game.Clicked(5, 5);
    EXPECT_EQ(At(0, 0).nState, TILE_CLOSING);
    EXPECT_EQ(At(5, 5).nState, TILE_OPENING);
    EXPECT_EQ(At(1, 1).nState, TILE_VANISHING);
    EXPECT_EQ(At(1, 1).fPhase, 0.2f);
    EXPECT_EQ(nOpen, 3);
}

// Only exactly two candidates (face up, turning up or bouncing) of one face
// make a pair; any other set of candidates leaves the board as it is.
TEST_F(RulesTest, PairCheckMatchesOnlyExactlyTwoCandidatesOfOneFace)
{
    struct Tile {
        int column, row;
        int32_t state;
    };
    struct Case {
        const char* name;
        std::vector<Tile> tiles;
        bool matches;
    };
    const Case cases[] = {
        {"two of one face", {{0, 0, TILE_UP}, {1, 0, TILE_BOUNCE}}, true},
        {"closing and vanishing tiles are no candidates",
         {{0, 0, TILE_UP}, {2, 0, TILE_CLOSING}, {3, 0, TILE_VANISHING}, {1, 0, TILE_UP}},
         true},
        {"two of different faces", {{0, 0, TILE_UP}, {2, 0, TILE_UP}}, false},
        {"one", {{0, 0, TILE_UP}}, false},
        {"a pair then a third", {{0, 0, TILE_UP}, {1, 0, TILE_UP}, {2, 0, TILE_OPENING}}, false},
        {"a third then a pair", {{2, 0, TILE_BOUNCE}, {0, 1, TILE_UP}, {1, 1, TILE_UP}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Pair(0, 0, 1, 0);
        Pair(0, 1, 1, 1);
        for (const Tile& t : c.tiles)
            At(t.column, t.row).nState = t.state;
        tagTile before[kBoardRows][kBoardColumns];
        std::memcpy(before, tiles, sizeof tiles);
        const int firstRandom = SeedAndPeek(9);

        game.CheckMatch();

        if (c.matches) {
            EXPECT_EQ(At(0, 0).nState, TILE_VANISHING);
            EXPECT_EQ(At(1, 0).nState, TILE_VANISHING);
        } else {
            EXPECT_EQ(std::memcmp(before, tiles, sizeof tiles), 0);
            EXPECT_EQ(rand(), firstRandom);
        }
    }
}

TEST_F(RulesTest, PairCheckOverAWholeBoardFaceUpChangesNothing)
{
    Deal(8, 8);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            At(j, i).nState = TILE_UP;
    nOpen = 64;
    tagTile before[kBoardRows][kBoardColumns];
    std::memcpy(before, tiles, sizeof tiles);

    game.CheckMatch();

    EXPECT_EQ(std::memcmp(before, tiles, sizeof tiles), 0);
}

// A pair whose second turn completed while nOpen was above 2 stays face up
// unmatched; the next click on a face-down tile matches it before turning
// anything back.
TEST_F(RulesTest, ClickMatchesAFaceUpPairBeforeTurningTilesBack)
{
    Pair(1, 1, 4, 4);
    At(1, 1).nState = TILE_UP;
    At(4, 4).nState = TILE_UP;
    nOpen = 2;

    game.Clicked(0, 5);

    EXPECT_EQ(At(1, 1).nState, TILE_VANISHING);
    EXPECT_EQ(At(4, 4).nState, TILE_VANISHING);
    EXPECT_EQ(At(0, 5).nState, TILE_OPENING);
    EXPECT_EQ(nOpen, 3);
}

TEST_F(RulesTest, ClickWithThreeOpenTurnsBackOnlyTheTilesNotBouncing)
{
    Pair(2, 0, 4, 0);
    TurnUp(0, 0);
    TurnUp(2, 0);
    game.Clicked(0, 0);
    game.Clicked(2, 0);
    game.Clicked(4, 0);  // both others bounce: nothing is turned back
    ASSERT_EQ(nOpen, 3);

    game.Clicked(0, 5);

    EXPECT_EQ(At(0, 0).nState, TILE_BOUNCE);
    EXPECT_EQ(At(2, 0).nState, TILE_BOUNCE);
    EXPECT_EQ(At(4, 0).nState, TILE_CLOSING);
    EXPECT_EQ(At(4, 0).nNextState, TILE_DOWN);
    EXPECT_EQ(At(0, 5).nState, TILE_OPENING);
    EXPECT_EQ(nOpen, 3);
    EXPECT_EQ(nOpen, CountOpen());
}

// Random play on every size: whatever the order of clicks and updates, the
// counters agree with the board and the wave field stays finite.
TEST_F(RulesTest, RandomPlayKeepsTheCountersInStepWithTheBoard)
{
    std::mt19937 pick(2024);
    bWaves = true;
    for (const auto& [columns, rows] : {std::pair{5, 4}, std::pair{6, 6}, std::pair{8, 8}}) {
        SCOPED_TRACE(testing::Message() << columns << "x" << rows);
        nTilesX = columns;
        nTilesY = rows;
        game.InitGame();
        for (int move = 0; move < 5000; ++move) {
            if (pick() % 2)
                game.Clicked(pick() % columns, pick() % rows);
            else
                game.UpdateState((pick() % 1000) * 0.00005f);  // up to 0.05 s
            ASSERT_EQ(nOpen, CountOpen()) << "move " << move;
            ASSERT_EQ(nOff, CountInState(TILE_GONE)) << "move " << move;
            ASSERT_TRUE(std::isfinite(At(columns / 2, rows / 2).xWave));
        }
    }
}
