// The wave field: kicks around a tile and the damped spring step that carries
// them across the board, one x and one y channel per cell. The step reads
// only current fields and writes the next-step ones, so the order in which
// cells are treated never changes the result.
#include "game/KalventoGame.h"

#include "game/data.h"

#include <cassert>

namespace {

// All 32-bit floats; the arithmetic is carried out in float as well.
constexpr float kCoupling = 0.9f;    // pull toward the neighbours' mean displacement
constexpr float kRestoring = 0.7f;   // pull back to rest
constexpr float kMass = 0.2f;        // the force is divided by it
constexpr float kDamping = 0.97f;    // applied to the velocity once per update
constexpr float kLongestStep = 0.3f; // seconds; longer updates clear the field
constexpr float kKeptVelocity = 0.8f;  // share of a neighbour's velocity a kick keeps
constexpr float kDiagonalShare = 0.63f;

// The eight neighbours in the order the step sums them, with the share of a
// kick each one takes on its x and y velocity (0: that velocity is untouched).
struct Neighbour {
    int dRow;
    int dColumn;
    float xKick;
    float yKick;
};
constexpr Neighbour kNeighbours[8] = {
    {0, -1, -1.0f, 0.0f},                         // left
    {0, +1, +1.0f, 0.0f},                         // right
    {-1, 0, 0.0f, +1.0f},                         // one row lower
    {+1, 0, 0.0f, -1.0f},                         // one row higher
    {-1, -1, -kDiagonalShare, +kDiagonalShare},   // lower left
    {+1, -1, -kDiagonalShare, -kDiagonalShare},   // higher left
    {-1, +1, +kDiagonalShare, +kDiagonalShare},   // lower right
    {+1, +1, +kDiagonalShare, -kDiagonalShare},   // higher right
};

struct NeighbourSums {
    float x;   // sum of the neighbours' xWave
    float y;   // sum of the neighbours' yWave
    int nCnt;  // neighbours inside the board
};

// A cell with all eight neighbours inside the board: no bounds tests. Sums
// in the order of kNeighbours, as EdgeSums does, so both give the same bits.
NeighbourSums InnerSums(int i, int j)
{
    const tagTile* lower = tiles[i - 1];
    const tagTile* same = tiles[i];
    const tagTile* higher = tiles[i + 1];
    return {
        same[j - 1].xWave + same[j + 1].xWave + lower[j].xWave + higher[j].xWave +
            lower[j - 1].xWave + higher[j - 1].xWave + lower[j + 1].xWave + higher[j + 1].xWave,
        same[j - 1].yWave + same[j + 1].yWave + lower[j].yWave + higher[j].yWave +
            lower[j - 1].yWave + higher[j - 1].yWave + lower[j + 1].yWave + higher[j + 1].yWave,
        8,
    };
}

NeighbourSums EdgeSums(int i, int j, int rows, int columns)
{
    NeighbourSums sums{0.0f, 0.0f, 0};
    for (const Neighbour& n : kNeighbours) {
        const int row = i + n.dRow;
        const int column = j + n.dColumn;
        if (row < 0 || row >= rows || column < 0 || column >= columns)
            continue;
        sums.x += tiles[row][column].xWave;
        sums.y += tiles[row][column].yWave;
        ++sums.nCnt;
    }
    return sums;
}

// One channel of one cell, over h seconds: the spring toward the mean of the
// neighbours and back to rest moves the velocity; the old velocity moves the
// displacement.
void StepChannel(float d, float v, float sum, int nCnt, float h, float& dNew, float& vNew)
{
    assert(nCnt);
    const float mean = sum / nCnt;
    const float force = kCoupling * (mean - d) - kRestoring * d;
    dNew = d + h * v;
    vNew = kDamping * (v + h * force / kMass);
}

}  // namespace

void KalventoGame::Perturb(int column, int row, float force)
{
    if (!bWaves.load(std::memory_order_relaxed))
        return;
    for (const Neighbour& n : kNeighbours) {
        const int i = row + n.dRow;
        const int j = column + n.dColumn;
        if (i < 0 || i >= nTilesY || j < 0 || j >= nTilesX)
            continue;
        tagTile& tile = tiles[i][j];
        if (n.xKick != 0.0f)
            tile.xWaveVel = kKeptVelocity * tile.xWaveVel + n.xKick * force;
        if (n.yKick != 0.0f)
            tile.yWaveVel = kKeptVelocity * tile.yWaveVel + n.yKick * force;
    }
}

void KalventoGame::ClearWaves()
{
    for (int i = 0; i < nTilesY; ++i) {
        for (int j = 0; j < nTilesX; ++j) {
            tagTile& tile = tiles[i][j];
            tile.xWave = 0.0f;
            tile.xWaveVel = 0.0f;
            tile.yWave = 0.0f;
            tile.yWaveVel = 0.0f;
        }
    }
}

void KalventoGame::StepWaves(float seconds)
{
    // A long update (a stall) or an inactive window is not simulated: the
    // field is put at rest, and the step with h = 0 keeps it there.
    float h = seconds;
    if (seconds > kLongestStep || !bForeground.load(std::memory_order_relaxed)) {
        ClearWaves();
        h = 0.0f;
    }

    const int rows = nTilesY;
    const int columns = nTilesX;
    for (int i = 0; i < rows; ++i) {
        const bool innerRow = i > 0 && i < rows - 1;
        for (int j = 0; j < columns; ++j) {
            const NeighbourSums sums = innerRow && j > 0 && j < columns - 1
                ? InnerSums(i, j)
                : EdgeSums(i, j, rows, columns);
            tagTile& tile = tiles[i][j];
            StepChannel(tile.xWave, tile.xWaveVel, sums.x, sums.nCnt, h, tile.xWaveNew, tile.xWaveVelNew);
            StepChannel(tile.yWave, tile.yWaveVel, sums.y, sums.nCnt, h, tile.yWaveNew, tile.yWaveVelNew);
        }
    }

    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            tagTile& tile = tiles[i][j];
            tile.xWave = tile.xWaveNew;
            tile.xWaveVel = tile.xWaveVelNew;
            tile.yWave = tile.yWaveNew;
            tile.yWaveVel = tile.yWaveVelNew;
        }
    }
}
