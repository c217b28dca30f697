// The game loop, driven through its own display interface by a display that
// records the calls and asks the loop to stop after a number of frames.
// Two marks on the real board show what the updates did between frames:
// a lone velocity that one update damps by exactly 0.97 (a second would
// damp it again), and a closing tile far below phase 0 that gathers the
// seconds of every update in its phase.
#include "BoardTest.h"

#include "LoopDisplay.h"
#include "Platform.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr float kPhaseStart = -10.0f;  // never reaches 1 within a test

class RecordingDisplay final : public LoopDisplay {
public:
    RecordingDisplay(KalventoGame& game, int framesBeforeStop)
        : game(game),
          framesBeforeStop(framesBeforeStop)
    {}

    void AllocTextureNames() override
    {
        calls.push_back("AllocTextureNames");
        std::lock_guard hold(boardLock);
        dealtBeforeSetUp = tiles[0][0].nState == TILE_DOWN && nTypes == kFaceCount;
        tiles[0][0].nState = TILE_CLOSING;
        tiles[0][0].fPhase = kPhaseStart;
    }
    void LoadTilesetTexture() override { calls.push_back("LoadTilesetTexture"); }
    void InitDisplay(int width, int height) override
    {
        calls.push_back("InitDisplay " + std::to_string(width) + "x" + std::to_string(height));
    }

    // Takes boardLock as the real view does, so a loop that held it here
    // would deadlock instead of passing.
    void RenderFrame() override
    {
        calls.push_back("RenderFrame");
        frameReadings.push_back(dwElapsed);
        std::lock_guard hold(boardLock);
        if (frames > 0 && !OneUpdateSinceMark())
            framesWithoutOneUpdate++;
        SetMark();
        if (++frames == framesBeforeStop)
            game.bStop = true;
    }
    void SwapBuffers() override { calls.push_back("SwapBuffers"); }
    bool FrameChanged() override
    {
        ++changeQuestions;
        return true;
    }

    static bool OneUpdateSinceMark() { return tiles[3][4].xWaveVel == 0.97f; }

    /// Seconds the updates handed to the board, read off the closing tile.
    static double UpdateSeconds() { return (tiles[0][0].fPhase - kPhaseStart) * double(0.3f); }

    std::vector<std::string> calls;
    std::vector<int64_t> frameReadings;  // dwElapsed as each frame began
    int frames = 0;
    int framesWithoutOneUpdate = 0;
    int changeQuestions = 0;
    bool dealtBeforeSetUp = false;

    /// A lone velocity on the board, which one update damps by 0.97.
    static void SetMark()
    {
        for (auto& row : tiles)
            for (tagTile& tile : row)
                tile.xWave = tile.xWaveVel = tile.yWave = tile.yWaveVel = 0.0f;
        tiles[3][4].xWaveVel = 1.0f;
    }

private:
    KalventoGame& game;
    int framesBeforeStop;
};

}  // namespace

class GameLoopTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        board.unlock();  // the loop takes it, and so does each test's display
        nTilesX = 5;
        nTilesY = 4;
    }
};

TEST_F(GameLoopTest, SetsUpAfterTheFirstDealThenDrawsAndShowsEachFrame)
{
    xVP = 265.9f;
    yVP = 245.2f;
    dwFrames = 999;
    game.bStop = true;  // a request from before the loop started does not count
    RecordingDisplay display(game, 2);

    game.Run(display);

    const std::vector<std::string> expected = {
        "AllocTextureNames", "LoadTilesetTexture", "InitDisplay 265x245", "RenderFrame",
        "SwapBuffers",       "RenderFrame",        "SwapBuffers",
    };
    EXPECT_EQ(display.calls, expected);
    EXPECT_TRUE(display.dealtBeforeSetUp);
    EXPECT_EQ(dwFrames, 2);
    ASSERT_FALSE(display.frameReadings.empty());
    EXPECT_GE(display.frameReadings.front(), dwStart.load());  // the first pass draws
}

// The end for good that shutdown asks for is not cleared by the start of the
// loop, as a stop request is: asked for before the game thread reached the
// loop, it ends the loop after its set-up, before any frame, and so it does
// every later loop of the game.
TEST_F(GameLoopTest, AnExitAskedForBeforeTheLoopStartsEndsItAfterItsSetUp)
{
    xVP = 265.0f;
    yVP = 245.0f;
    game.RequestExit();
    const std::vector<std::string> setUp = {"AllocTextureNames", "LoadTilesetTexture", "InitDisplay 265x245"};
    for (const char* loop : {"the first loop", "a later loop"}) {
        SCOPED_TRACE(loop);
        RecordingDisplay display(game, 2);
        game.Run(display);
        EXPECT_EQ(display.calls, setUp);
        EXPECT_EQ(dwFrames, 0);
        EXPECT_TRUE(game.StopToken().stop_requested()) << "a wait of the loop's would not end at once";
    }
}

// Every frame is followed by exactly one update, and a stop asked for during
// a pass ends the loop after that pass's update, with no further frame.
TEST_F(GameLoopTest, WithoutALimitEachPassDrawsOneFrameAndUpdatesOnce)
{
    const int frames = 50;
    RecordingDisplay display(game, frames);

    game.Run(display);

    EXPECT_EQ(dwFrames, frames);
    EXPECT_EQ(display.frames, frames);
    EXPECT_EQ(display.framesWithoutOneUpdate, 0);
    EXPECT_TRUE(RecordingDisplay::OneUpdateSinceMark()) << "the last frame's update is missing";
    EXPECT_EQ(display.calls.back(), "SwapBuffers");
    EXPECT_EQ(display.changeQuestions, 0) << "unsynced, every frame is drawn without asking";
}

// With a limit of 200 microseconds and frames that take far less, passes
// without a frame come between frames; their time is not lost but goes to
// the next update, so the updates add up to the span from the loop's start
// to its last reading.
TEST_F(GameLoopTest, WithALimitFramesWaitAndUpdatesStillReceiveAllTheTime)
{
    const int frames = 100;
    dwFrameLimit = 200;
    RecordingDisplay display(game, frames);

    game.Run(display);

    ASSERT_EQ(display.frameReadings.size(), size_t(frames));
    for (size_t k = 1; k < display.frameReadings.size(); ++k)
        ASSERT_GE(display.frameReadings[k] - display.frameReadings[k - 1], 200) << "frame " << k;
    EXPECT_EQ(display.framesWithoutOneUpdate, 0);

    // The last pass drew, so dwElapsed is the reading of the last update. The
    // loop's own start reading lies between dwStart and the first frame's.
    const double latest = (dwElapsed - dwStart) / 1e6;
    const double earliest = (dwElapsed - display.frameReadings.front()) / 1e6;
    const double rounding = frames * 2e-7;  // phase steps added near -10 in float
    EXPECT_GE(display.UpdateSeconds(), earliest - rounding);
    EXPECT_LE(display.UpdateSeconds(), latest + rounding);
    EXPECT_GE(latest, frames * 200e-6 * 0.99);
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// Synced to the display, a frame waits for the longer of the throttle and
// the refresh period, and the loop sleeps meanwhile: the thread's processor
// time stays far below the time that passes (reading the clock over and over
// would take all of it). Every frame is still followed by one update.
TEST_F(GameLoopTest, SyncedToTheDisplayFramesWaitForTheRefreshAndTheLoopSleeps)
{
    struct Case {
        int32_t frameLimit;
        int32_t refreshPeriod;
        int64_t leastGap;
    };
    const Case cases[] = {
        {0, 4000, 4000},    // active: one frame per refresh
        {200, 4000, 4000},  // inactive, refresh the longer wait
        {200, 100, 200},    // inactive, the throttle the longer wait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.frameLimit) + ", refresh " + std::to_string(c.refreshPeriod));
        syncToDisplay = true;
        dwFrameLimit = c.frameLimit;
        refreshPeriodUs = c.refreshPeriod;
        const int frames = 25;
        RecordingDisplay display(game, frames);

        const double cpuBefore = ThreadCpuSeconds();
        const int64_t wallBefore = real_time_clock_usecs();
        game.Run(display);
        const double cpu = ThreadCpuSeconds() - cpuBefore;
        const double wall = (real_time_clock_usecs() - wallBefore) / 1e6;

        ASSERT_EQ(display.frameReadings.size(), size_t(frames));
        for (size_t k = 1; k < display.frameReadings.size(); ++k)
            ASSERT_GE(display.frameReadings[k] - display.frameReadings[k - 1], c.leastGap) << "frame " << k;
        EXPECT_EQ(display.framesWithoutOneUpdate, 0);
        EXPECT_EQ(display.changeQuestions, frames);
        if (c.leastGap >= 4000) {
            EXPECT_LT(cpu, 0.5 * wall) << "the loop polled the clock instead of sleeping";
        }
    }
}

// Synced, a refresh at which nothing would change draws nothing and swaps
// nothing, yet counts as a frame shown, and the game is updated after it as
// after a frame drawn: every refresh is followed by exactly one update.
TEST_F(GameLoopTest, SyncedARefreshWithNothingChangedDrawsNothingButCountsAndUpdates)
{
    class ChangingDisplay final : public LoopDisplay {
    public:
        explicit ChangingDisplay(KalventoGame& game)
            : game(game)
        {}
        void AllocTextureNames() override {}
        void LoadTilesetTexture() override {}
        void InitDisplay(int, int) override {}
        bool FrameChanged() override
        {
            std::lock_guard hold(boardLock);
            if (refreshes > 0 && !RecordingDisplay::OneUpdateSinceMark())
                ++refreshesWithoutOneUpdate;
            RecordingDisplay::SetMark();
            return ++refreshes % 3 == 1;  // the first, then every third
        }
        void RenderFrame() override
        {
            calls.push_back("RenderFrame " + std::to_string(refreshes));
            if (refreshes == 10)
                game.bStop = true;
        }
        void SwapBuffers() override { calls.push_back("SwapBuffers"); }

        KalventoGame& game;
        std::vector<std::string> calls;
        int refreshes = 0;
        int refreshesWithoutOneUpdate = 0;
    } display(game);
    syncToDisplay = true;
    refreshPeriodUs = 1000;

    game.Run(display);

    const std::vector<std::string> expected = {
        "RenderFrame 1", "SwapBuffers", "RenderFrame 4",  "SwapBuffers",
        "RenderFrame 7", "SwapBuffers", "RenderFrame 10", "SwapBuffers",
    };
    EXPECT_EQ(display.calls, expected);
    EXPECT_EQ(dwFrames, 10);
    EXPECT_EQ(display.refreshesWithoutOneUpdate, 0);
    EXPECT_TRUE(RecordingDisplay::OneUpdateSinceMark()) << "the last refresh's update is missing";
}

// A loop asleep until a frame due a minute from now ends as soon as a stop
// is requested, without drawing that frame.
TEST_F(GameLoopTest, AStopRequestEndsASleepingLoopAtOnce)
{
    class CountingDisplay final : public LoopDisplay {
    public:
        void AllocTextureNames() override {}
        void LoadTilesetTexture() override {}
        void InitDisplay(int, int) override {}
        void RenderFrame() override {}
        void SwapBuffers() override {}
    } display;
    syncToDisplay = true;
    refreshPeriodUs = 60 * 1000 * 1000;
    dwFrames = 0;
    std::thread thread([&] { game.Run(display); });
    while (dwFrames == 0)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // well into its sleep

    const int64_t asked = real_time_clock_usecs();
    game.RequestStop();
    thread.join();
    const double seconds = (real_time_clock_usecs() - asked) / 1e6;

    EXPECT_LT(seconds, 10.0) << "the loop slept on after the stop request";
    EXPECT_EQ(dwFrames, 1);
}

// The game thread draws and updates while this thread clicks and clears the
// field, each holding boardLock as the shell does (run under ThreadSanitizer).
TEST_F(GameLoopTest, GameThreadRunsAlongsideClicksAndReturnsOne)
{
    class BoardReadingDisplay final : public LoopDisplay {
    public:
        void AllocTextureNames() override {}
        void LoadTilesetTexture() override {}
        void InitDisplay(int, int) override {}
        void RenderFrame() override
        {
            std::lock_guard hold(boardLock);
            for (int i = 0; i < nTilesY; ++i)
                for (int j = 0; j < nTilesX; ++j)
                    sum += tiles[i][j].xWave + tiles[i][j].fPhase;
            ++frames;
        }
        void SwapBuffers() override {}
        std::atomic<int> frames{0};
        float sum = 0.0f;
    } display;
    bWaves = true;
    int result = 0;
    std::thread thread([&] { result = gameThread(game, display); });
    while (display.frames == 0)
        std::this_thread::yield();

    for (int click = 0; click < 2000; ++click) {
        std::lock_guard hold(boardLock);
        game.Clicked(click % 5, (click / 5) % 4);
        if (click % 100 == 0)
            game.ClearWaves();
    }
    game.bStop = true;
    thread.join();

    EXPECT_EQ(result, 1);
    EXPECT_EQ(nOpen, CountOpen());
    EXPECT_GT(dwFrames, 0);
}
