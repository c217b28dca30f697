// Pointer input: a press is resolved by drawing the board once more in GL
// selection mode through a 5 by 5 pixel region around the pointer, each tile
// named by its row and column; the first hit goes to the click rule. Motion
// inside the view only records where the spot lights should aim.
#include "KalventoView.h"

#include "GLLockGuard.h"
#include "KalventoGame.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cassert>
#include <mutex>

namespace {

constexpr GLsizei kSelectWords = 16;  // four hit records of one name each
constexpr GLdouble kPickSize = 5.0;   // pixels a side
constexpr GLuint kRowShift = 8;       // name = row * 256 + column
constexpr GLuint kColumnMask = 0xFF;

}  // namespace

bool KalventoView::PickTile(int x, int y, int& column, int& row)
{
    GLuint buffer[kSelectWords];
    column = -1;
    row = -1;
    const GLint hits = SelectTilesAt(x, y, buffer);

    // A negative count means the buffer overflowed: no hit. Only the first
    // record counts; its name is word 3 (count, min depth, max depth, name).
    if (hits <= 0)
        return false;
    column = static_cast<int>(buffer[3] & kColumnMask);
    row = static_cast<int>(buffer[3] >> kRowShift);
    return true;
}

int KalventoView::SelectTilesAt(int x, int y, uint32_t* buffer)
{
    assert(!GLLockHeld());
    assert(!boardLock.HeldByThisThread());
    GLLockGuard gl(*this);
    glSelectBuffer(kSelectWords, buffer);
    {
        // The selection pass draws the board as it stands; a click or an
        // update must not change it halfway (GL lock first, then board).
        std::lock_guard board(boardLock);

        // --- Pick region, then the same projection as the frame ---
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluPickMatrix(x, viewport[3] - y, kPickSize, kPickSize, viewport);
        LoadBoardOrtho(nTilesX, nTilesY);

        // --- Draw every tile under its name ---
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(1);
        glMatrixMode(GL_MODELVIEW);
        selecting = true;
        for (int r = 0; r < nTilesY; ++r) {
            for (int c = 0; c < nTilesX; ++c) {
                glLoadName((static_cast<GLuint>(r) << kRowShift) + static_cast<GLuint>(c));
                RenderTile(&tiles[r][c]);
            }
        }
        selecting = false;
    }

    // --- Back to drawing ---
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glFlush();
    return glRenderMode(GL_RENDER);
}

void KalventoView::MouseDown(float x, float y)
{
    assert(!GLLockHeld());
    assert(!boardLock.HeldByThisThread());
    PickTile(static_cast<int>(x), static_cast<int>(y), nXTileDown, nYTileDown);
    if (nXTileDown == -1)
        return;
    // Outside the GL lock: the click rule needs only the board.
    std::lock_guard board(boardLock);
    game.Clicked(nXTileDown, nYTileDown);
}

void KalventoView::MouseMoved(float x, float y, uint32_t transit)
{
    if (transit != B_INSIDE_VIEW)
        return;
    // The pointer takes over from the keyboard: outline and spots follow it.
    cursorShown.store(false, std::memory_order_relaxed);
    xMousePos.store(x, std::memory_order_relaxed);
    yMousePos.store(y, std::memory_order_relaxed);
}
