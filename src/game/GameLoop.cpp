// The game loop: the first deal and display set-up, then frames under the
// throttle, each followed by one update with the real time since the last.
// Runs on the game thread. By default it never sleeps, it only reads the
// clock; with Sync to Display on it sleeps until the next frame is due, and
// draws that frame only if it would differ from the picture on screen.
#include "KalventoGame.h"

#include "data.h"
#include "LoopDisplay.h"
#include "Platform.h"

#include <algorithm>
#include <cassert>
#include <mutex>

namespace {

// Least microseconds from one frame's first clock reading to the next frame.
// Synced, a frame waits for the next refresh of the screen as well.
int64_t FrameInterval()
{
    if (!syncToDisplay)
        return dwFrameLimit;
    return std::max(dwFrameLimit.load(), refreshPeriodUs.load());
}

// The display as the loop's first frame needs it: texture names, the current
// tileset uploaded, then the rest of the GL state for the view's size, its
// width and height truncated to whole pixels.
void SetUpDisplay(LoopDisplay& display)
{
    display.AllocTextureNames();
    display.LoadTilesetTexture();
    display.InitDisplay(static_cast<int>(xVP.load()), static_cast<int>(yVP.load()));
}

}  // namespace

void KalventoGame::RequestStop()
{
    std::lock_guard guard(stopLock);
    bStop = true;
    stopSource.request_stop();
}

void KalventoGame::RequestExit()
{
    {
        std::lock_guard guard(stopLock);
        exitRequested = true;
    }
    RequestStop();
}

std::stop_token KalventoGame::StopToken()
{
    std::lock_guard guard(stopLock);
    return stopSource.get_token();
}

void KalventoGame::ClearStop()
{
    std::lock_guard guard(stopLock);
    if (exitRequested)
        return;  // an end for good outlasts the start of a Run
    bStop = false;
    if (stopSource.stop_requested())
        stopSource = std::stop_source();
}

void KalventoGame::Run(LoopDisplay& display)
{
    assert(!boardLock.HeldByThisThread());
    {
        std::lock_guard hold(boardLock);
        InitGame();
    }
    ClearStop();  // a request counts from here on
    const std::stop_token stop = StopToken();
    dwFrames = 0;
    SetUpDisplay(display);

    dwStart = real_time_clock_usecs();
    int64_t nextFrame = real_time_clock_usecs();
    int64_t lastUpdate = nextFrame;

    // bStop is looked at only between passes: a pass under way is finished.
    while (!bStop) {
        dwElapsed = real_time_clock_usecs();
        const bool shown = dwElapsed >= nextFrame;
        if (shown) {
            // Synced, the screen keeps showing the last frame at this refresh
            // when nothing it shows has changed: drawing it again would only
            // burn the processor. The refresh counts as a frame shown all the
            // same, and time goes on as if it had been drawn.
            if (!syncToDisplay || display.FrameChanged()) {
                // RenderFrame takes the GL lock and then boardLock itself.
                display.RenderFrame();
                display.SwapBuffers();
            }
            ++dwFrames;
            nextFrame = dwElapsed + FrameInterval();
        }
        dwElapsed = real_time_clock_usecs();
        if (shown) {
            const float seconds = static_cast<float>((dwElapsed - lastUpdate) / 1000000.0);
            {
                std::lock_guard hold(boardLock);
                UpdateState(seconds);
            }
            lastUpdate = dwElapsed;
        }
        // Synced, nothing is due before the next frame: sleep instead of
        // reading the clock over and over.
        if (syncToDisplay)
            SleepUntil(nextFrame, stop);
    }
}

int gameThread(KalventoGame& game, LoopDisplay& display)
{
    game.Run(display);
    return 1;
}
