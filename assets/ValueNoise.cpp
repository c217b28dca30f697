// Value noise: a 32-bit integer hash (no floating-point in the hash itself)
// and smoothstep interpolation between lattice values.
#include "ValueNoise.h"

#include <cmath>

namespace {

// Hashes lattice coordinates with a seed into 32 bits; At scales that to -1..1, and Smooth blends
// At over a cell's four corners.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

double Smoothstep(double t)
{
    // The slope is zero at 0 and 1, so neighbouring cells meet without a crease.
    return t * t * (3 - 2 * t);
}

int Wrap(int value, int period)
{
    // In C++, -1 % 8 is -1; adding the period gives 7. The period must not be zero.
    return ((value % period) + period) % period;
}

}  // namespace

double ValueNoise::At(int x, int y) const
{
    return Hash(uint32_t(x), uint32_t(y), seed_) / 2147483647.5 - 1.0;
}

double ValueNoise::Smooth(double x, double y, double cell, int period) const
{
    const double gx = x / cell, gy = y / cell;
    const int x0 = int(std::floor(gx)), y0 = int(std::floor(gy));
    const double fx = Smoothstep(gx - x0), fy = Smoothstep(gy - y0);
    // With period 8, the cell after 7 uses corner 0 again, so the pattern repeats seamlessly.
    const int xa = Wrap(x0, period), xb = Wrap(x0 + 1, period);
    const int ya = Wrap(y0, period), yb = Wrap(y0 + 1, period);
    const double bottom = At(xa, ya) + (At(xb, ya) - At(xa, ya)) * fx;
    const double top = At(xa, yb) + (At(xb, yb) - At(xa, yb)) * fx;
    return bottom + (top - bottom) * fy;
}
