// RenderBackground: the sheet behind the board, one lattice point under each
// tile centre plus a fixed margin ring, rebuilt every frame so that it ripples
// with the wave field while Wavy Surface is on.
#include "KalventoView.h"

#include <GL/gl.h>

#include <cassert>

namespace {

constexpr float kSheetDepth = -8.0f;    // two units behind the tile centres
constexpr float kRipplePerWave = 0.3f;  // board units per unit of wave displacement

struct LatticePoint {
    float s, t;  // texture coordinate
    float x, y;  // position in the sheet's frame
};

/// The lattice point in row r (-1..rows) and column c (-1..columns). Points
/// under the outer tiles move only along the board's edge, so the outline
/// stays a rectangle; the margin ring and the corners never move.
LatticePoint PointAt(int r, int c, int columns, int rows, bool waves)
{
    LatticePoint point;
    point.s = static_cast<float>(c + 1) / static_cast<float>(columns + 2);
    point.t = static_cast<float>(r + 1) / static_cast<float>(rows + 2);
    point.x = c - columns / 2.0f + 0.5f;
    point.y = r - rows / 2.0f + 0.5f;
    if (waves) {
        if (c >= 1 && c <= columns - 2 && r >= 0 && r <= rows - 1)
            point.x += kRipplePerWave * tiles[r][c].xWave;
        if (r >= 1 && r <= rows - 2 && c >= 0 && c <= columns - 1)
            point.y += kRipplePerWave * tiles[r][c].yWave;
    }
    return point;
}

void Emit(const LatticePoint& point)
{
    glTexCoord2f(point.s, point.t);
    glVertex3f(point.x, point.y, 0.0f);
}

}  // namespace

void KalventoView::RenderBackground()
{
    assert(GLLockHeld());
    assert(boardLock.HeldByThisThread());
    const int columns = nTilesX;
    const int rows = nTilesY;
    const bool waves = bWaves.load(std::memory_order_relaxed);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glNormal3f(0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, 0.0f, kSheetDepth);
    glBindTexture(GL_TEXTURE_2D, texNames[1]);

    // Each cell, named by its lower-left point, as two counter-clockwise
    // triangles, all in one primitive.
    glBegin(GL_TRIANGLES);
    for (int r = -1; r < rows; ++r) {
        for (int c = -1; c < columns; ++c) {
            const LatticePoint lowerLeft = PointAt(r, c, columns, rows, waves);
            const LatticePoint lowerRight = PointAt(r, c + 1, columns, rows, waves);
            const LatticePoint upperRight = PointAt(r + 1, c + 1, columns, rows, waves);
            const LatticePoint upperLeft = PointAt(r + 1, c, columns, rows, waves);
            Emit(lowerLeft);
            Emit(lowerRight);
            Emit(upperRight);
            Emit(lowerLeft);
            Emit(upperRight);
            Emit(upperLeft);
        }
    }
    glEnd();
    glLoadIdentity();
}
