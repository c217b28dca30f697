// The wave field: kicks around a tile and the damped spring step that carries
// them across the board, one x and one y channel per cell. The step reads a
// copy of the current fields and writes the next-step ones, so the order in
// which cells are treated never changes the result.
#include "KalventoGame.h"

#include "data.h"

#include <cassert>
#include <cmath>

namespace {

// All 32-bit floats; the arithmetic is carried out in float as well.
constexpr float kCoupling = 0.9f;     // pull toward the neighbours' mean displacement
constexpr float kRestoring = 0.7f;    // pull back to rest
constexpr float kMass = 0.2f;         // the force is divided by it
constexpr float kDamping = 0.97f;     // applied to the velocity once per step
constexpr float kLongestStep = 0.3f;  // seconds; longer updates clear the field
// Seconds; an update longer than this is taken as several equal steps. The
// explicit step grows the stiffest mode ((0.9 * 2 + 0.7) / 0.2 per second
// squared) for h above about 0.05 s even with the damping, so a slow frame
// rate would otherwise make the field explode instead of dying away.
constexpr float kLongestSubStep = 0.04f;
constexpr float kKeptVelocity = 0.8f;  // share of a neighbour's velocity a kick keeps
// A damped field never quite stops: it changes bit for bit for minutes, and
// every change is a frame to draw. Once no displacement or velocity of it is
// this large, it moves nothing by a visible amount any more and is put at
// rest (kalvento-bench --wave-rest shows the last frames before and after).
constexpr float kRestLevel = 1e-5f;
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
    {0, -1, -1.0f, 0.0f},                        // left
    {0, +1, +1.0f, 0.0f},                        // right
    {-1, 0, 0.0f, +1.0f},                        // one row lower
    {+1, 0, 0.0f, -1.0f},                        // one row higher
    {-1, -1, -kDiagonalShare, +kDiagonalShare},  // lower left
    {+1, -1, -kDiagonalShare, -kDiagonalShare},  // higher left
    {-1, +1, +kDiagonalShare, +kDiagonalShare},  // lower right
    {+1, +1, +kDiagonalShare, -kDiagonalShare},  // higher right
};

// Cells worked per row: every column in play and spares after them. A fixed
// count of plain arithmetic lets the compiler do several cells at once; the
// spares work on zeros and are never written back. Boards up to 8 columns
// wide take the narrower pass.
constexpr int kLanes = 12;
constexpr int kNarrowLanes = 8;

// The field in play, copied channel by channel. The displacements have a
// border of zeros: a neighbour outside the board adds 0 to a sum, which
// leaves the sum as it was, so every cell is summed alike without bounds
// tests, in the order of kNeighbours.
struct FieldCopy {
    float xWave[kBoardRows + 2][kLanes + 2];  // [row + 1][column + 1]
    float yWave[kBoardRows + 2][kLanes + 2];
    float xWaveVel[kBoardRows][kLanes];  // [row][column]
    float yWaveVel[kBoardRows][kLanes];
};
static_assert(kLanes >= kBoardColumns);

// The step's results, [row][column], before they go into the tiles.
struct FieldStep {
    float xWave[kBoardRows][kLanes];
    float xWaveVel[kBoardRows][kLanes];
    float yWave[kBoardRows][kLanes];
    float yWaveVel[kBoardRows][kLanes];
};

// Copies the field in play and zeroes every border and spare the step reads.
void CopyField(FieldCopy& copy, int rows, int columns)
{
    for (int c = 0; c < kLanes + 2; ++c) {
        copy.xWave[0][c] = copy.yWave[0][c] = 0.0f;
        copy.xWave[rows + 1][c] = copy.yWave[rows + 1][c] = 0.0f;
    }
    for (int i = 0; i < rows; ++i) {
        copy.xWave[i + 1][0] = copy.yWave[i + 1][0] = 0.0f;
        for (int j = 0; j < columns; ++j) {
            const tagTile& tile = tiles[i][j];
            copy.xWave[i + 1][j + 1] = tile.xWave;
            copy.yWave[i + 1][j + 1] = tile.yWave;
            copy.xWaveVel[i][j] = tile.xWaveVel;
            copy.yWaveVel[i][j] = tile.yWaveVel;
        }
        for (int j = columns; j < kLanes; ++j) {
            copy.xWave[i + 1][j + 1] = copy.yWave[i + 1][j + 1] = 0.0f;
            copy.xWaveVel[i][j] = copy.yWaveVel[i][j] = 0.0f;
        }
        copy.xWave[i + 1][kLanes + 1] = copy.yWave[i + 1][kLanes + 1] = 0.0f;
    }
}

// Around the bordered cell (r, c), in the order of kNeighbours.
inline float NeighbourSum(const float (&d)[kBoardRows + 2][kLanes + 2], int r, int c)
{
    return d[r][c - 1] + d[r][c + 1] + d[r - 1][c] + d[r + 1][c] + d[r - 1][c - 1] + d[r + 1][c - 1] + d[r - 1][c + 1] +
           d[r + 1][c + 1];
}

// Cells on either side of a cell along one axis, counting itself.
inline int CellsAcross(int index, int count)
{
    return 1 + (index > 0) + (index < count - 1);
}

// One channel of one cell, over h seconds: the spring toward the mean of the
// neighbours and back to rest moves the velocity; the old velocity moves the
// displacement.
inline void StepChannel(float d, float v, float sum, int nCnt, float h, float& dNew, float& vNew)
{
    assert(nCnt);
    const float mean = sum / nCnt;
    const float force = kCoupling * (mean - d) - kRestoring * d;
    dNew = d + h * v;
    vNew = kDamping * (v + h * force / kMass);
}

// One row of the step for every lane, in play or spare.
template <int Lanes>
void StepRow(const FieldCopy& copy, int i, int rows, int columns, float h, FieldStep& next)
{
    const int rowsAcross = CellsAcross(i, rows);
    for (int j = 0; j < Lanes; ++j) {
        const int nCnt = rowsAcross * CellsAcross(j, columns) - 1;
        StepChannel(copy.xWave[i + 1][j + 1], copy.xWaveVel[i][j], NeighbourSum(copy.xWave, i + 1, j + 1), nCnt, h,
                    next.xWave[i][j], next.xWaveVel[i][j]);
        StepChannel(copy.yWave[i + 1][j + 1], copy.yWaveVel[i][j], NeighbourSum(copy.yWave, i + 1, j + 1), nCnt, h,
                    next.yWave[i][j], next.yWaveVel[i][j]);
    }
}

// The fewest equal steps of at most kLongestSubStep that make up h seconds.
int SubStepCount(float h)
{
    if (!(h > kLongestSubStep))
        return 1;
    int count = static_cast<int>(std::ceil(h / kLongestSubStep));
    while (h / count > kLongestSubStep)
        ++count;
    while (count > 1 && h / (count - 1) <= kLongestSubStep)
        --count;
    return count;
}

// One step of the whole field in play over h seconds.
void StepField(float h)
{
    const int rows = nTilesY;
    const int columns = nTilesX;
    FieldCopy copy;
    CopyField(copy, rows, columns);
    FieldStep next;
    for (int i = 0; i < rows; ++i) {
        if (columns <= kNarrowLanes)
            StepRow<kNarrowLanes>(copy, i, rows, columns, h, next);
        else
            StepRow<kLanes>(copy, i, rows, columns, h, next);
    }

    // The New fields, then the current ones from them.
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            tagTile& tile = tiles[i][j];
            tile.xWave = tile.xWaveNew = next.xWave[i][j];
            tile.xWaveVel = tile.xWaveVelNew = next.xWaveVel[i][j];
            tile.yWave = tile.yWaveNew = next.yWave[i][j];
            tile.yWaveVel = tile.yWaveVelNew = next.yWaveVel[i][j];
        }
    }
}

// True when every value of the field in play is below `level` in size.
bool FieldBelow(float level)
{
    for (int i = 0; i < nTilesY; ++i) {
        for (int j = 0; j < nTilesX; ++j) {
            const tagTile& tile = tiles[i][j];
            if (!(std::fabs(tile.xWave) < level && std::fabs(tile.xWaveVel) < level && std::fabs(tile.yWave) < level &&
                  std::fabs(tile.yWaveVel) < level))
                return false;
        }
    }
    return true;
}

}  // namespace

void KalventoGame::Perturb(int column, int row, float force)
{
    assert(boardLock.HeldByThisThread());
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
    assert(boardLock.HeldByThisThread());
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
    if (seconds > kLongestStep || !bForeground.load(std::memory_order_relaxed)) {
        ClearWaves();
        StepField(0.0f);
        return;
    }
    // Each part is a whole step, damping included.
    const int count = SubStepCount(seconds);
    for (int k = 0; k < count; ++k)
        StepField(seconds / count);
    if (FieldBelow(kRestLevel))
        ClearWaves();
}
