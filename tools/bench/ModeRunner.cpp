// MeasureFps and MeasureMode: wall-clock timing on the steady clock; each
// source's Begin/End (taking and releasing its context) stays outside it.
#include "ModeRunner.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Sorts its own copy, so the caller's order stays. An even count averages the middle two: 50, 60,
// 80, 90 gives 70. Needs at least one value, so repetitions must be 1 or more.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

}  // namespace

double MeasureFps(FrameSource& source, int warmup, int frames)
{
    using Clock = std::chrono::steady_clock;
    source.Begin();
    for (int i = 0; i < warmup; ++i)
        source.DrawFrame(i);
    const Clock::time_point start = Clock::now();
    // Numbering runs on from the warm-up, so GameSource's kicks, given every few frames, keep
    // their rhythm into the timed part.
    for (int i = 0; i < frames; ++i)
        source.DrawFrame(warmup + i);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    source.End();
    return frames / seconds;
}

FrameRates MeasureMode(const char* backend, const BoardMode& mode, FrameSource& floor, FrameSource& reference,
                       FrameSource& game, int warmup, int frames, int repetitions)
{
    floor.Prepare(mode);
    reference.Prepare(mode);
    game.Prepare(mode);
    std::vector<double> floorFps, referenceFps, gameFps, gameOverReference;
    for (int rep = 0; rep < repetitions; ++rep) {
        floorFps.push_back(MeasureFps(floor, warmup, frames));
        referenceFps.push_back(MeasureFps(reference, warmup, frames));
        gameFps.push_back(MeasureFps(game, warmup, frames));
        gameOverReference.push_back(gameFps.back() / referenceFps.back());
    }
    // The last figure is the median of the ratios, not the ratio of the medians: game 100, 90, 50
    // over reference 200, 100, 100 gives 0.5, while the medians would give 0.9.
    return {backend, mode, Median(floorFps), Median(referenceFps), Median(gameFps), Median(gameOverReference)};
}
