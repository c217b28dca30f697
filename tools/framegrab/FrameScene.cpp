// Scenes for kalvento-framegrab. "mid" cycles through every animation at
// different phases so that one picture shows turns, bounces and vanishings.
#include "FrameScene.h"

#include "data.h"
#include "KalventoGame.h"

#include <cmath>
#include <mutex>

namespace {

struct MidTile {
    int state;
    float phase;
};

// Row-major, repeating: the tiles of a "mid" board in turn.
// clang-format off
constexpr MidTile kMidCycle[] = {
    {TILE_OPENING, 0.5f}, {TILE_DOWN, 0.0f}, {TILE_BOUNCE, 0.5f}, {TILE_UP, 0.0f},
    {TILE_VANISHING, 0.4f}, {TILE_CLOSING, 0.3f}, {TILE_DOWN, 0.0f}, {TILE_UP, 0.0f},
    {TILE_OPENING, 0.8f}, {TILE_VANISHING, 0.8f}, {TILE_DOWN, 0.0f},
};
// clang-format on
constexpr int kVariantCount[] = {1, 1, 1, 8, 8, 3, 8};  // by state code

}  // namespace

void LayOutScene(KalventoGame& game, int columns, int rows, const std::string& scene, bool waves)
{
    std::lock_guard board(boardLock);
    nTilesX = columns;
    nTilesY = rows;
    game.InitGame();

    int index = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column, ++index) {
            tagTile& tile = tiles[row][column];
            if (scene == "up") {
                tile.nState = TILE_UP;
            } else if (scene == "mid") {
                const MidTile& mid = kMidCycle[index % std::size(kMidCycle)];
                tile.nState = mid.state;
                tile.fPhase = mid.phase;
                tile.nVariant = index % kVariantCount[mid.state];
            }
            if (waves) {  // a standing wave across the board
                tile.xWave = 0.6f * std::sin(0.9f * column + 0.4f * row);
                tile.yWave = 0.6f * std::cos(0.7f * row - 0.5f * column);
            }
        }
    }
}
