// The wave field the reference frame draws: recorded from the game model's
// own field under the same kicks the game path gets, so both frames tilt the
// same tiles by the same amounts and the rasteriser does the same work.
#pragma once

#include "BoardMode.h"

#include <vector>

/// The kicks the benchmark gives with waves on: one every kFramesPerKick
/// frames, at a cell that walks over the board.
constexpr int kFramesPerKick = 10;
constexpr float kKickForce = 1.5f;  // the force of a click that turns a tile

struct Kick {
    int column;
    int row;
};

/// The cell kicked at `frame` (a multiple of kFramesPerKick) on `mode`'s board.
inline Kick KickAt(int frame, const BoardMode& mode)
{
    const int kick = frame / kFramesPerKick;
    return {(kick * 3) % mode.columns, (kick * 5) % mode.rows};
}

class WaveTrace {
public:
    /// Deals a fresh board of `mode`'s size with waves on, runs `frames`
    /// updates of `seconds` each with the benchmark's kicks, and keeps every
    /// tile's displacement after each. Uses the game's shared board under
    /// boardLock, so no frame may be drawing it; leaves bWaves off.
    static WaveTrace Record(const BoardMode& mode, int frames, float seconds);

    /// xWave, yWave of every tile in play, row-major, after update `frame`
    /// (counted modulo the length of the trace).
    const float* Frame(int frame) const;

private:
    int frameCount = 0;
    int valuesPerFrame = 0;
    std::vector<float> values;
};
