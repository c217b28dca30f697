// MeasureLockLatency: samples alternate between a bare LockGL/UnlockGL and a
// whole PickTile at the view's centre, so both the wait and what a click
// costs the user are seen against the same flat-out frame loop. The first
// pick is kept apart from the others.
#include "LockLatency.h"

#include "data.h"
#include "GameSource.h"
#include "KalventoView.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kProbeInterval = std::chrono::milliseconds(50);

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Max(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

}  // namespace

LockLatency MeasureLockLatency(GameSource& game, double seconds)
{
    std::atomic<bool> stop{false};
    std::atomic<int> frames{0};
    game.Begin();
    // The game thread of the real program: frames back to back, no throttle.
    std::thread renderer([&] {
        for (int frame = 0; !stop.load(std::memory_order_relaxed); ++frame) {
            game.DrawFrame(frame);
            frames.store(frame + 1, std::memory_order_relaxed);
        }
    });

    LockLatency result;
    KalventoView& view = game.View();
    const int x = static_cast<int>(xVP.load() / 2), y = static_cast<int>(yVP.load() / 2);
    std::vector<double> lockWaits, pickTimes;
    const Clock::time_point start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (Clock::time_point next = start + kProbeInterval; next < end; next += kProbeInterval) {
        std::this_thread::sleep_until(next);
        const Clock::time_point before = Clock::now();
        if (lockWaits.size() <= pickTimes.size()) {
            view.LockGL();
            lockWaits.push_back(Milliseconds(Clock::now() - before));
            view.UnlockGL();
        } else {
            int column = -1, row = -1;
            view.PickTile(x, y, column, row);
            pickTimes.push_back(Milliseconds(Clock::now() - before));
        }
        if (result.firstPickMs == 0 && !pickTimes.empty()) {
            // Mesa compiles its selection path on first use: a one-off stall
            // that would otherwise hide in (or swamp) the steady figures.
            result.firstPickMs = pickTimes.back();
            pickTimes.clear();
        }
    }
    const int drawn = frames.load();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    stop = true;
    renderer.join();
    game.End();

    result.samples = static_cast<int>(lockWaits.size() + pickTimes.size());
    result.lockP50Ms = Median(lockWaits);
    result.lockMaxMs = Max(lockWaits);
    result.pickP50Ms = Median(pickTimes);
    result.pickMaxMs = Max(pickTimes);
    result.fps = drawn / elapsed;
    return result;
}
