// MeasureWaveRest: the game model and view as the loop drives them, but with
// game time instead of real time, and two frames read back at the rest.
#include "WaveRest.h"

#include "BenchPictures.h"
#include "GameSource.h"

#include "data.h"
#include "EglGLSurface.h"
#include "KalventoGame.h"
#include "KalventoView.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <numbers>

namespace {

constexpr float kUpdateSeconds = 1.0f / 60;
constexpr int kMostUpdates = 60 * 600;  // ten minutes of play

// Of the tiles at rest, how far a displacement of 1 can move a point of the
// picture, board units: the shift, and the tilt's 40 degrees per unit turning
// the front face (0.18 off the centre plane) and the rim (0.44 out). The
// background sheet ripples by 0.3 per unit.
const double kMotionPerWave = std::max(0.3, 0.12 + 40 * std::numbers::pi / 180 * std::hypot(0.18, 0.44));

float LargestValue()
{
    float largest = 0;
    for (int i = 0; i < nTilesY; ++i)
        for (int j = 0; j < nTilesX; ++j)
            for (const float value : {tiles[i][j].xWave, tiles[i][j].xWaveVel, tiles[i][j].yWave, tiles[i][j].yWaveVel})
                largest = std::max(largest, std::fabs(value));
    return largest;
}

std::vector<uint8_t> DrawAndRead(KalventoView& view, int width, int height)
{
    view.RenderFrame();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    view.LockGL();
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    view.UnlockGL();
    return pixels;
}

void Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, WaveRest& result)
{
    for (size_t i = 0; i < a.size(); i += 4) {
        int worst = 0;
        for (size_t k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(a[i + k] - b[i + k]));
        result.differingPixels += worst > 0;
        result.largestLevels = std::max(result.largestLevels, worst);
    }
}

// A played board: two tiles face up, kicks as from a few clicks around it.
void KickBoard(KalventoGame& game)
{
    std::lock_guard board(boardLock);
    tiles[1][1].nState = TILE_UP;
    tiles[nTilesY - 2][nTilesX - 2].nState = TILE_UP;
    game.Perturb(1, 1, 1.5f);
    game.Perturb(nTilesX - 2, nTilesY - 2, 1.5f);
    game.Perturb(nTilesX / 2, nTilesY / 2, -1.8f);
}

WaveRest MeasureMode(GameSource& source, const BoardMode& mode, int width, int height)
{
    WaveRest result;
    result.mode = mode;
    result.width = width;
    result.height = height;
    source.Prepare(mode);
    KalventoGame& game = source.Game();
    KickBoard(game);

    tagTile before[kBoardRows][kBoardColumns];
    for (int update = 1; update <= kMostUpdates; ++update) {
        std::unique_lock board(boardLock);
        memcpy(before, tiles, sizeof tiles);
        const float largest = LargestValue();
        game.UpdateState(kUpdateSeconds);
        if (LargestValue() != 0)
            continue;
        // This update put the field at rest: its frame against the one before.
        result.seconds = update * kUpdateSeconds;
        result.largestValue = largest;
        const double pixelsPerUnit = std::max(double(width) / nTilesX, double(height) / nTilesY);
        result.boundPixels = largest * kMotionPerWave * pixelsPerUnit;
        tagTile after[kBoardRows][kBoardColumns];
        memcpy(after, tiles, sizeof tiles);
        memcpy(tiles, before, sizeof tiles);
        board.unlock();
        const std::vector<uint8_t> moving = DrawAndRead(source.View(), width, height);
        {
            std::lock_guard again(boardLock);
            memcpy(tiles, after, sizeof tiles);
        }
        Compare(moving, DrawAndRead(source.View(), width, height), result);
        return result;
    }
    result.seconds = INFINITY;  // never came to rest
    return result;
}

}  // namespace

std::vector<WaveRest> MeasureWaveRest(const BenchPictures& pictures, int width, int height)
{
    std::vector<WaveRest> results;
    std::unique_ptr<EglGLSurface> surface = EglGLSurface::Create(width, height);
    if (!surface) {
        fprintf(stderr, "kalvento-bench: no EGL context with a %dx%d pbuffer\n", width, height);
        return results;
    }
    GameSource source(std::move(surface), pictures);
    for (const auto& [columns, rows] : {std::pair{5, 4}, {6, 6}, {8, 8}})
        for (const bool spotlight : {false, true})
            results.push_back(MeasureMode(source, {columns, rows, spotlight, true}, width, height));
    return results;
}

void PrintWaveRest(const std::vector<WaveRest>& results)
{
    printf("\nwave field at rest, 60 updates a second, view %dx%d:\n", results.empty() ? 0 : results[0].width,
           results.empty() ? 0 : results[0].height);
    printf("%-22s %9s %12s %12s %12s %10s\n", "board", "rest at s", "last value", "bound px", "px differ", "by levels");
    for (const WaveRest& r : results)
        printf("%-22s %9.2f %12.3g %12.4f %12d %10d\n", r.mode.Label().c_str(), r.seconds, r.largestValue,
               r.boundPixels, r.differingPixels, r.largestLevels);
}
