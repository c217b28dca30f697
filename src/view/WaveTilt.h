// How the wave field moves a tile at rest: it tilts by 40 degrees per unit of
// displacement, at most 90, about an axis in the board's plane, and shifts by
// 0.12 board units per unit. The frame draws it; the overlap bounds read it.
#pragma once

#include <algorithm>
#include <cmath>

constexpr float kTiltPerWave = 40.0f;   ///< degrees per unit of wave displacement
constexpr float kMaxTilt = 90.0f;       ///< degrees
constexpr float kShiftPerWave = 0.12f;  ///< board units per unit of displacement

/// The tilt in degrees of a tile at rest displaced by (xWave, yWave).
inline float WaveTiltDegrees(float xWave, float yWave)
{
    const float magnitude = std::sqrt(xWave * xWave + yWave * yWave);
    return std::min(kTiltPerWave * magnitude, kMaxTilt);
}
