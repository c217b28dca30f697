// Moves and play time as the rules count them: scripts of clicks and updates
// on a 6 by 6 board with two known pairs, and a small board played to its
// end. A move is the second tile of a turn: a face-down tile turned up while
// exactly one other tile is up and not yet paired.
#include "BoardTest.h"

#include <vector>

namespace {

// One entry of a play script. Which fields count depends on the kind: a click uses the column and
// row, an update the seconds, and the other kinds none, so the defaults let those be built from
// the kind alone.
struct Step {
    enum Kind { Click, Update, Background, Foreground, Restart } kind;
    int column = 0;
    int row = 0;
    float seconds = 0.0f;
};

Step ClickOn(int column, int row)
{
    return {Step::Click, column, row};
}
Step Wait(float seconds)
{
    return {Step::Update, 0, 0, seconds};
}
constexpr Step kBackground{Step::Background};
constexpr Step kForeground{Step::Foreground};
constexpr Step kRestart{Step::Restart};

// An animation started at phase 0 gains 0.31 / 0.3, about 1.03, which is past the 1 it must exceed
// to end; 0.3 would land on 1 and leave it under way.
constexpr float kFinish = 0.31f;  // ends every animation under way

}  // namespace

class ScoreTest : public BoardTest {
protected:
    // Carries out the steps in order on the game itself. Time passes only through Update steps, so
    // clicks written side by side fall at the same moment.
    void Play(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::Click:
                game.Clicked(step.column, step.row);
                break;
            case Step::Update:
                game.UpdateState(step.seconds);
                break;
            case Step::Background:
            case Step::Foreground:
                bForeground = step.kind == Step::Foreground;
                break;
            case Step::Restart:
                // Only the score restarts here; the tiles stay as the earlier steps left them.
                game.score.Restart();
                break;
            }
        }
    }
};

TEST_F(ScoreTest, CountsTheSecondTileOfEachTurnAndTheTimeInTheForeground)
{
    // Each script lists the moves and counted seconds expected at its end. In the one with the
    // background, the 1.0 s before the first tile and the 2.0 s in the background drop out,
    // leaving 0.5 + 0.25 = 0.75.
    const struct {
        const char* what;
        std::vector<Step> steps;
        int moves;
        double seconds;
    } scripts[] = {
        {"a pair is one move, counted at its second click", {ClickOn(0, 0), ClickOn(1, 0)}, 1, 0.0},
        {"a mismatch is a move too, and the next click begins a new turn",
         {ClickOn(0, 1), ClickOn(1, 1), Wait(kFinish), ClickOn(2, 1), ClickOn(3, 1)},
         2,
         0.31},
        {"clicks on a turning or a face-up (bouncing) tile count nothing",
         {ClickOn(0, 1), ClickOn(0, 1), Wait(kFinish), ClickOn(0, 1), Wait(kFinish), ClickOn(1, 1)},
         1,
         2 * 0.31},
        {"clicks on the tiles of a pair that has gone count nothing",
         {ClickOn(0, 0), ClickOn(1, 0), Wait(kFinish), Wait(kFinish), Wait(kFinish), ClickOn(0, 0), ClickOn(1, 0)},
         1,
         3 * 0.31},
        {"a tile paired while still turning begins no turn",
         {ClickOn(0, 0), Wait(0.2f), ClickOn(1, 0), Wait(0.15f), ClickOn(0, 1), Wait(kFinish), Wait(kFinish),
          Wait(kFinish), ClickOn(1, 1)},
         2,
         0.2 + 0.15 + 3 * 0.31},
        {"a second click while a pair vanishes turns the first back: no move",
         {ClickOn(0, 0), ClickOn(1, 0), Wait(kFinish), Wait(0.05f), ClickOn(0, 1), ClickOn(1, 1), Wait(kFinish),
          Wait(kFinish), ClickOn(2, 1)},
         2,
         0.31 + 0.05 + 2 * 0.31},
        {"a third tile turned up while two bounce is no move",
         {ClickOn(0, 1), ClickOn(1, 1), Wait(kFinish), ClickOn(0, 1), ClickOn(1, 1), ClickOn(2, 1), Wait(kFinish),
          ClickOn(3, 1), ClickOn(4, 1)},
         2,
         2 * 0.31},
        {"the clock starts at the first tile and stops in the background",
         {Wait(1.0f), ClickOn(0, 1), Wait(0.5f), kBackground, Wait(2.0f), kForeground, Wait(0.25f)},
         0,
         0.75},
        {"a restart counts from zero and waits for the next tile",
         {ClickOn(0, 1), ClickOn(1, 1), Wait(0.5f), kRestart, Wait(1.0f), ClickOn(2, 1), Wait(0.5f)},
         0,
         0.5},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.what);
        // The fixture is set up once for the whole table, so each script needs its own reset and
        // deal.
        ResetSharedState();
        Deal(6, 6);
        Pair(0, 0, 1, 0);
        Pair(2, 0, 3, 0);

        Play(script.steps);

        const ScoreReading score = game.score.Read();
        EXPECT_EQ(score.moves, script.moves);
        // The steps are float seconds and the score is kept in microseconds, so the comparison
        // allows 10 microseconds of rounding.
        EXPECT_NEAR(score.playedUs / 1e6, script.seconds, 1e-5);
        EXPECT_EQ(score.columns, 6);
        EXPECT_EQ(score.rows, 6);
        EXPECT_EQ(score.boardsCleared, 0);
    }
}

TEST_F(ScoreTest, AClearedBoardKeepsItsResultAndTheNewDealCountsAfresh)
{
    const struct {
        const char* what;
        bool restartFirst;
    } cases[] = {{"counted from the deal", false}, {"restarted on the way", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSharedState();
        Deal(2, 2);
        Pair(0, 0, 1, 0);
        Pair(0, 1, 1, 1);
        if (c.restartFirst)
            game.score.Restart();
        // Read after the restart, so the checks below depend only on the increase.
        const int clearedBefore = game.score.Read().boardsCleared;

        // A mismatch, then both pairs; every update is counted until the
        // last pair has gone in the update that deals the next board.
        Play({ClickOn(0, 0), ClickOn(0, 1), Wait(kFinish), ClickOn(1, 1), Wait(kFinish), ClickOn(0, 1)});
        // Starts at 2 for the two waits played above; each pass of the loop adds one, including
        // the update that clears the board.
        int updates = 2;
        // The bound of 12 ends the loop if the board never clears, and the assertion after it then
        // reports that.
        for (; updates < 12 && game.score.Read().boardsCleared == clearedBefore; ++updates) {
            // No tile is open once the bottom pair has gone, so the top pair is clicked now. That
            // is the third move, after the mismatch and the bottom pair.
            if (nOpen == 0)
                Play({ClickOn(0, 0), ClickOn(1, 0)});
            game.UpdateState(kFinish);
        }

        const ScoreReading score = game.score.Read();
        ASSERT_EQ(score.boardsCleared, clearedBefore + 1) << "the board was not cleared";
        EXPECT_EQ(score.lastCleared.columns, 2);
        EXPECT_EQ(score.lastCleared.rows, 2);
        EXPECT_EQ(score.lastCleared.moves, 3);
        EXPECT_NEAR(score.lastCleared.playedUs / 1e6, updates * 0.31, 1e-5);
        // The restart comes before any click, so moves and time match the other case and only this
        // flag tells them apart.
        EXPECT_EQ(score.lastCleared.countedFromDeal, !c.restartFirst);
        EXPECT_EQ(nOff, 0) << "no new deal";
        EXPECT_EQ(score.moves, 0);
        EXPECT_EQ(score.playedUs, 0);

        game.UpdateState(1.0f);  // the new board's clock waits for its first tile
        EXPECT_EQ(game.score.Read().playedUs, 0);
    }
}

TEST_F(ScoreTest, ANewGameStartsANewCount)
{
    Deal(6, 6);
    Play({ClickOn(0, 1), ClickOn(1, 1), Wait(0.5f)});
    // Makes sure there is a count to lose, or the zeros below would prove nothing.
    ASSERT_EQ(game.score.Read().moves, 1);

    nTilesX = nTilesY = 8;
    game.InitGame();
    // Time passes with no tile turned up, so a clock still running from the old game would show in
    // playedUs.
    Play({Wait(0.5f)});

    const ScoreReading score = game.score.Read();
    EXPECT_EQ(score.moves, 0);
    EXPECT_EQ(score.playedUs, 0);
    EXPECT_EQ(score.columns, 8);
    EXPECT_EQ(score.rows, 8);
}
