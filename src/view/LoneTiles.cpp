// LoneTiles: bounds in board units on what each tile draws, taken from the
// tile's measures, the largest animation of its state and its wave tilt, and
// a test of every pair of boxes.
#include "LoneTiles.h"

#include "TileShape.h"
#include "WaveTilt.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace {

// Farthest point of the body from its centre: in the board's plane (a
// corner), and in space (a corner of a face). Rotations keep these.
const float kCornerReach = std::sqrt(2.0f) * kTileRimHalf;
const float kSpaceReach = std::sqrt(2.0f * kTileRimHalf * kTileRimHalf + kTileHalfThickness * kTileHalfThickness);
// The largest bounces of the animation table: 2.25 times without a spin
// (variant 0, 1 + 5q at q = 0.25), twice with a quarter-turn in the plane.
constexpr float kBounceGrowth = 2.25f;
constexpr float kSpinningBounceGrowth = 2.0f;

struct Box {
    float x, y;    // centre, board units
    float hx, hy;  // half-extents
};

// A tile at rest tilted by a about the unit axis (u, v, 0): the body's
// corners (+-rim, +-rim, +-thickness) go at most this far along x and y, and
// the shift, turned with it, at most its own length.
Box RestingBox(const tagTile& tile)
{
    Box box{tile.xPos, tile.yPos, kTileRimHalf, kTileRimHalf};
    if (!bWaves.load(std::memory_order_relaxed))
        return box;
    const float magnitude = std::sqrt(tile.xWave * tile.xWave + tile.yWave * tile.yWave);
    if (magnitude == 0.0f)
        return box;
    if (!std::isfinite(magnitude))
        return {tile.xPos, tile.yPos, INFINITY, INFINITY};  // drawn who knows where
    const double a = WaveTiltDegrees(tile.xWave, tile.yWave) * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double u = tile.yWave / magnitude, v = tile.xWave / magnitude;
    const double shift = kShiftPerWave * magnitude;
    // Rows x and y of the rotation: (c + (1 - c)u^2, (1 - c)uv, s v) and
    // ((1 - c)uv, c + (1 - c)v^2, -s u).
    const double cross = kTileRimHalf * (1 - c) * std::fabs(u * v);
    const double alongX = kTileRimHalf * (c + (1 - c) * u * u) + cross + kTileHalfThickness * s * std::fabs(v);
    const double alongY = kTileRimHalf * (c + (1 - c) * v * v) + cross + kTileHalfThickness * s * std::fabs(u);
    box.hx = static_cast<float>(alongX + shift);
    box.hy = static_cast<float>(alongY + shift);
    return box;
}

Box BoxOf(const tagTile& tile)
{
    switch (tile.nState) {
    case TILE_DOWN:
    case TILE_UP:
        return RestingBox(tile);
    case TILE_BOUNCE: {
        const float reach = tile.nVariant == 0 ? kBounceGrowth * kTileRimHalf : kSpinningBounceGrowth * kCornerReach;
        return {tile.xPos, tile.yPos, reach, reach};
    }
    default:  // turning or vanishing: any rotation, never larger
        return {tile.xPos, tile.yPos, kSpaceReach, kSpaceReach};
    }
}

}  // namespace

void LoneTiles::Find(float marginX, float marginY)
{
    assert(boardLock.HeldByThisThread());
    const int count = nTilesX * nTilesY;
    Box boxes[kBoardRows * kBoardColumns];
    for (int i = 0; i < count; ++i) {
        const tagTile& tile = tiles[i / nTilesX][i % nTilesX];
        lone[i / nTilesX][i % nTilesX] = tile.nState != TILE_GONE;
        boxes[i] = BoxOf(tile);
    }
    for (int i = 0; i < count; ++i) {
        if (tiles[i / nTilesX][i % nTilesX].nState == TILE_GONE)
            continue;
        for (int j = i + 1; j < count; ++j) {
            if (tiles[j / nTilesX][j % nTilesX].nState == TILE_GONE)
                continue;
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            // Not "<": boxes that only touch may still share an edge pixel.
            const bool apart =
                std::fabs(a.x - b.x) > a.hx + b.hx + marginX || std::fabs(a.y - b.y) > a.hy + b.hy + marginY;
            if (!apart) {
                lone[i / nTilesX][i % nTilesX] = false;
                lone[j / nTilesX][j % nTilesX] = false;
            }
        }
    }
}
