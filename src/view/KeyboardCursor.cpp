// Keyboard play: the arrows, Home and End move a cursor over the cells of the
// board; Space and Enter play the cursor's tile through the same click rule as
// a press. The first key after the outline was hidden only shows it. The
// frame outlines the cursor's cell and aims the spots at it until the pointer
// moves again.
#include "KalventoView.h"

#include "KalventoGame.h"
#include "TileShape.h"

#include <GL/gl.h>

#include <cassert>
#include <mutex>

namespace {

struct KeyMove {
    uint32_t key;
    BoardCursor::Move move;
};

constexpr KeyMove kMoves[] = {
    {B_LEFT_ARROW, BoardCursor::Move::Left}, {B_RIGHT_ARROW, BoardCursor::Move::Right},
    {B_UP_ARROW, BoardCursor::Move::Up},     {B_DOWN_ARROW, BoardCursor::Move::Down},
    {B_HOME, BoardCursor::Move::RowStart},   {B_END, BoardCursor::Move::RowEnd},
};

// The outline: a dark ring outside a bright one, so that one of them stands
// out on the ivory tiles and the other on the felt, lit or dimmed. Both lie in
// the gap around the tile body at rest.
constexpr float kOuterHalf = 0.49f;  // board units from the cell centre
constexpr float kInnerHalf = 0.46f;
static_assert(kTileRimHalf < kInnerHalf && kInnerHalf < kOuterHalf && kOuterHalf < 0.5f,
              "the outline lies between the tile body and the cell's edge");
constexpr float kLinePixels = 2.0f;
constexpr float kOutlineDepth = -5.5f;  // inside the depth slab; depth test is off
constexpr GLfloat kOuterColour[3] = {0.08f, 0.05f, 0.0f};
constexpr GLfloat kInnerColour[3] = {1.0f, 0.82f, 0.1f};

void DrawSquare(float half, const GLfloat* colour)
{
    glColor3fv(colour);
    glBegin(GL_LINE_LOOP);
    glVertex3f(-half, -half, 0.0f);
    glVertex3f(half, -half, 0.0f);
    glVertex3f(half, half, 0.0f);
    glVertex3f(-half, half, 0.0f);
    glEnd();
}

}  // namespace

bool KalventoView::KeyDown(uint32_t key)
{
    assert(!GLLockHeld());
    assert(!boardLock.HeldByThisThread());
    const bool plays = key == B_SPACE || key == B_ENTER;
    const KeyMove* found = nullptr;
    for (const KeyMove& entry : kMoves)
        if (entry.key == key)
            found = &entry;
    if (!plays && !found)
        return false;

    // As keyboard focus does in desktop programs: while the outline is hidden
    // the player cannot see which tile a key would move from or play, so the
    // first key only shows it where it is.
    if (!cursorShown.exchange(true, std::memory_order_relaxed))
        return true;

    // The click rule and the frame both read the board and the cursor with
    // the board size they belong to.
    std::lock_guard board(boardLock);
    if (found)
        cursor.Step(found->move, nTilesX, nTilesY);
    else
        PlayCursorTile();
    return true;
}

void KalventoView::PlayCursorTile()
{
    assert(boardLock.HeldByThisThread());
    // A press on a gone tile's empty cell hits nothing; the click rule
    // ignores a gone tile just the same.
    cursor.KeepInside(nTilesX, nTilesY);
    game.Clicked(cursor.Column(), cursor.Row());
}

void KalventoView::DrawCursorOutline()
{
    assert(GLLockHeld());
    assert(boardLock.HeldByThisThread());
    // --- Set up: plain unlit lines over everything, state saved ---
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glLineWidth(kLinePixels);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The deal put the cell's resting place in its record, gone tile or not.
    const tagTile& cell = tiles[cursor.Row()][cursor.Column()];
    glTranslatef(cell.xPos, cell.yPos, kOutlineDepth);

    // --- Draw: the dark ring first, the bright one inside it ---
    DrawSquare(kOuterHalf, kOuterColour);
    DrawSquare(kInnerHalf, kInnerColour);

    // --- Restore ---
    glPopMatrix();
    glPopAttrib();
}
