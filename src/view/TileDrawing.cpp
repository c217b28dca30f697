// One frame of the board: RenderFrame aims the spot lights at the pointer (or
// the keyboard cursor), draws every tile body, then every face picture, then
// the background and the cursor's outline; PlaceTile puts a tile where it
// lies, tilts it with the wave field and plays its state's animation.
// RenderTile draws one tile whole, for picking and for single-tile checks.
#include "KalventoView.h"

#include "GLLockGuard.h"
#include "KalventoGame.h"
#include "LoneTiles.h"
#include "WaveTilt.h"

#include <GL/gl.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <mutex>

namespace {

// --- Animation transforms ---------------------------------------------------
//
// Every number of an animation step is offset + factor * input, where the
// input is 1, the phase p, 1 - p, or q = p(1 - p). Written this way each value
// is computed exactly as its formula reads (180(1 - p) is 180 * (1 - p)).

enum class Input : unsigned char { One, P, OneMinusP, Q };

struct Term {
    float offset;
    float factor;
    Input input;
};

enum class Op : unsigned char { None, Rotate, Scale, Translate };

/// One glRotatef (angle, x, y, z), glScalef or glTranslatef (x, y, z).
struct Step {
    Op op;
    Term a, b, c, d;
};

/// The calls of one state and variant, issued in order.
struct Animation {
    Step steps[3];
};

constexpr Term k0{0, 0, Input::One};
constexpr Term k1{1, 0, Input::One};
constexpr Term kQ{0, 1, Input::Q};
constexpr Term kOpen{0, 180, Input::OneMinusP};       // 180(1 - p)
constexpr Term kOpenBack{0, -180, Input::OneMinusP};  // -180(1 - p)
constexpr Term kClose{0, 180, Input::P};              // 180p
constexpr Term kCloseBack{0, -180, Input::P};         // -180p
constexpr Term kGrow5{1, 5, Input::Q};                // 1 + 5q
constexpr Term kGrow4{1, 4, Input::Q};                // 1 + 4q
constexpr Term kLift{0, 3, Input::Q};                 // 3q
constexpr Term kSpin{0, 90 * 4, Input::Q};            // 90 * 4q
constexpr Term kSpinBack{0, -90 * 4, Input::Q};       // -90 * 4q
constexpr Term kShrink{1, -1, Input::P};              // 1 - p
constexpr Term kShrinkHalf{1, -0.5f, Input::P};       // 1 - p/2

constexpr Step Rotate(Term angle, Term x, Term y, Term z)
{
    return {Op::Rotate, angle, x, y, z};
}
constexpr Step Scale(Term x, Term y, Term z)
{
    return {Op::Scale, x, y, z, k0};
}
constexpr Step Translate(Term x, Term y, Term z)
{
    return {Op::Translate, x, y, z, k0};
}

constexpr Animation kTurnedOver[1] = {{{Rotate({180, 0, Input::One}, k0, k1, k0)}}};

// clang-format off
constexpr Animation kOpening[] = {
    {{Rotate(kOpen, k0, k1, k0)}},
    {{Rotate(kOpenBack, k0, k1, k0)}},
    {{Rotate(kOpen, kQ, k1, k0)}},
    {{Rotate(kOpenBack, kQ, k1, k0)}},
    {{Rotate(kOpen, k0, k1, kQ)}},
    {{Rotate(kOpenBack, k0, k1, kQ)}},
    {{Rotate(kOpen, kQ, k1, kQ)}},
    {{Rotate(kOpenBack, kQ, k1, kQ)}},
};
// clang-format on

// A tile turned back while still opening keeps its opening variant, 0 to 7;
// variants 6 and 7 close about the same leaning axis they opened on.
// clang-format off
constexpr Animation kClosing[] = {
    {{Rotate(kClose, k0, k1, kQ)}},
    {{Rotate(kCloseBack, k0, k1, kQ)}},
    {{Rotate(kClose, kQ, k1, k0)}},
    {{Rotate(kCloseBack, kQ, k1, k0)}},
    {{Rotate(kClose, k0, k1, k0)}},
    {{Rotate(kCloseBack, k0, k1, k0)}},
    {{Rotate(kClose, kQ, k1, kQ)}},
    {{Rotate(kCloseBack, kQ, k1, kQ)}},
};
// clang-format on

constexpr Animation kBounce[] = {
    {{Scale(kGrow5, kGrow5, k1), Translate(k0, k0, kLift)}},
    {{Scale(kGrow4, kGrow4, k1), Translate(k0, k0, kLift), Rotate(kSpin, k0, k0, k1)}},
    {{Scale(kGrow4, kGrow4, k1), Translate(k0, k0, kLift), Rotate(kSpinBack, k0, k0, k1)}},
};

constexpr Animation kVanishing[] = {
    {{Scale(kShrink, kShrink, k1), Rotate(kClose, k1, k1, k1)}},
    {{Scale(kShrink, kShrink, k1), Rotate(kClose, k1, k1, k0)}},
    {{Scale(kShrink, kShrink, k1), Rotate(kClose, k1, k0, k1)}},
    {{Scale(kShrink, kShrink, k1), Rotate(kClose, k0, k1, k1)}},
    {{Scale(kShrinkHalf, kShrink, k1), Rotate(kClose, k1, k1, k1)}},
    {{Scale(kShrinkHalf, kShrink, k1), Rotate(kClose, k1, k1, k0)}},
    {{Scale(kShrink, kShrinkHalf, k1), Rotate(kClose, k1, k0, k1)}},
    {{Scale(kShrink, kShrinkHalf, k1), Rotate(kClose, k0, k1, k1)}},
};

// Every variant the rules pick must have its animation, or the tile would
// jump to its end state without one. LoneTiles bounds how far these reach
// (the bounces most of all): it must grow with them.
static_assert(std::size(kOpening) == KalventoGame::kOpeningVariants);
static_assert(std::size(kClosing) == KalventoGame::kOpeningVariants, "an opening tile turned back keeps its variant");
static_assert(std::size(kClosing) >= KalventoGame::kClosingVariants);
static_assert(std::size(kBounce) == KalventoGame::kBounceVariants);
static_assert(std::size(kVanishing) == KalventoGame::kVanishingVariants);

/// The animation of a tile's state and variant, or null when the state has
/// no transform (TILE_UP) or the variant is outside the state's table.
const Animation* FindAnimation(int state, int variant)
{
    auto pick = [variant](const auto& table) -> const Animation* {
        const int count = static_cast<int>(std::size(table));
        return variant >= 0 && variant < count ? &table[variant] : nullptr;
    };
    switch (state) {
    case TILE_DOWN:
        return &kTurnedOver[0];
    case TILE_OPENING:
        return pick(kOpening);
    case TILE_CLOSING:
        return pick(kClosing);
    case TILE_BOUNCE:
        return pick(kBounce);
    case TILE_VANISHING:
        return pick(kVanishing);
    default:
        return nullptr;
    }
}

struct PhaseInputs {
    float p, oneMinusP, q;
};

float Evaluate(const Term& term, const PhaseInputs& in)
{
    switch (term.input) {
    case Input::P:
        return term.offset + term.factor * in.p;
    case Input::OneMinusP:
        return term.offset + term.factor * in.oneMinusP;
    case Input::Q:
        return term.offset + term.factor * in.q;
    default:
        return term.offset;
    }
}

void ApplyAnimation(const Animation& animation, float phase)
{
    const PhaseInputs in{phase, 1.0f - phase, phase * (1.0f - phase)};
    for (const Step& step : animation.steps) {
        if (step.op == Op::None)
            return;
        const float a = Evaluate(step.a, in), b = Evaluate(step.b, in);
        const float c = Evaluate(step.c, in), d = Evaluate(step.d, in);
        switch (step.op) {
        case Op::Rotate:
            glRotatef(a, b, c, d);
            break;
        case Op::Scale:
            glScalef(a, b, c);
            break;
        case Op::Translate:
            glTranslatef(a, b, c);
            break;
        case Op::None:
            break;
        }
    }
}

// --- Placement and wave tilt -------------------------------------------------------

constexpr float kTileDepth = -6.0f;  // eye z of every tile centre
// Degrees of tilt from which a face-down tile's picture is left to culling.
constexpr float kNearlyEdgeOn = kMaxTilt - 1.0f;

void ApplyWaveTilt(float xWave, float yWave)
{
    glRotatef(WaveTiltDegrees(xWave, yWave), yWave, xWave, 0.0f);
    glTranslatef(kShiftPerWave * xWave, kShiftPerWave * yWave, 0.0f);
}

bool TiltsWithWaves(const tagTile& tile)
{
    return (tile.nState == TILE_DOWN || tile.nState == TILE_UP) && bWaves.load(std::memory_order_relaxed);
}

bool FaceCanShow(const tagTile& tile)
{
    if (tile.nState == TILE_GONE)
        return false;
    if (tile.nState != TILE_DOWN)
        return true;
    // Face down, the half-turn points the picture away from the viewer, and
    // a tilt of a below 90 degrees about an axis in the board's plane leaves
    // its normal at -cos(a) in z: culling would drop it. Within a degree of
    // edge-on, where rounding could leave a sliver facing the viewer, it is
    // drawn and left to culling as before.
    return TiltsWithWaves(tile) && WaveTiltDegrees(tile.xWave, tile.yWave) >= kNearlyEdgeOn;
}

}  // namespace

void KalventoView::RenderFrame()
{
    assert(!GLLockHeld());
    assert(!boardLock.HeldByThisThread());
    // A frame drawn while the window takes a new size would be one of the
    // old size: wait for the display to be set up for the new one.
    Surface().WaitWhileResizing();
    GLLockGuard gl(*this);
    {
        // Held for the whole frame so that no click, deal or update changes
        // a tile between two tiles of this frame (GL lock first, then board).
        std::lock_guard board(boardLock);

        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const Aim aim = ReadAim();
        ReadFrameKey(aim, drawnKey);
        drawnViewport[0] = viewport[2];
        drawnViewport[1] = viewport[3];
        AimSpotLights(aim);

        // Tiles that no other tile can reach go bodies first, then faces,
        // with the atlas and blend set once; the rest tile by tile in the
        // board's order, as a tile that meets another at one depth must. A
        // margin of two pixels: the edge pixel of a box may be shared.
        LoneTiles lone;
        const float pixelX = viewport[2] > 0 ? static_cast<float>(nTilesX) / viewport[2] : INFINITY;
        const float pixelY = viewport[3] > 0 ? static_cast<float>(nTilesY) / viewport[3] : INFINITY;
        lone.Find(2.0f * pixelX, 2.0f * pixelY);
        DrawLoneTiles(lone);
        DrawMeetingTiles(lone);

        RenderBackground();
        if (aim.atCursor)
            DrawCursorOutline();
        glFlush();
    }
}

void KalventoView::DrawLoneTiles(const LoneTiles& lone)
{
    assert(GLLockHeld());
    assert(boardLock.HeldByThisThread());
    // --- Bodies, bottom row first: white, the tile-back picture ---
    glColor3f(1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, texNames[0]);
    for (int row = 0; row < nTilesY; ++row) {
        for (int column = 0; column < nTilesX; ++column) {
            if (!lone.IsLone(column, row))
                continue;
            PlaceTile(tiles[row][column]);
            glCallList(bareBodyList);
        }
    }

    // --- Faces over them ---
    // Each tile is placed by the same calls again: its face must land on
    // exactly the depth its body's front left behind.
    BeginFaces();
    for (int row = 0; row < nTilesY; ++row) {
        for (int column = 0; column < nTilesX; ++column) {
            const tagTile& tile = tiles[row][column];
            if (!lone.IsLone(column, row) || !FaceCanShow(tile))
                continue;
            PlaceTile(tile);
            DrawFaceFan(tile.nType);
        }
    }
    EndFaces();
}

void KalventoView::DrawMeetingTiles(const LoneTiles& lone)
{
    assert(GLLockHeld());
    assert(boardLock.HeldByThisThread());
    for (int row = 0; row < nTilesY; ++row) {
        for (int column = 0; column < nTilesX; ++column) {
            const tagTile& tile = tiles[row][column];
            if (tile.nState == TILE_GONE || lone.IsLone(column, row))
                continue;
            PlaceTile(tile);
            glCallList(static_cast<GLuint>(nTileList));
            if (FaceCanShow(tile))
                DrawTileFace(tile.nType);
        }
    }
}

bool KalventoView::FrameChanged()
{
    assert(!GLLockHeld());
    assert(!boardLock.HeldByThisThread());
    FrameKey now;
    {
        std::lock_guard board(boardLock);
        ReadFrameKey(ReadAim(), now);
    }
    return !(now == drawnKey);
}

bool KalventoView::FrameOutdated()
{
    assert(GLLockHeld());
    // A frame of the old board or lighting is a true picture, shown a frame
    // late; one of the old size would sit in a corner of the new.
    return drawnViewport[0] != viewport[2] || drawnViewport[1] != viewport[3];
}

KalventoView::Aim KalventoView::ReadAim()
{
    assert(boardLock.HeldByThisThread());
    // The board may have shrunk since the last key.
    cursor.KeepInside(nTilesX, nTilesY);
    return {cursorShown.load(std::memory_order_relaxed), xMousePos.load(std::memory_order_relaxed),
            yMousePos.load(std::memory_order_relaxed)};
}

void KalventoView::ReadFrameKey(const Aim& aim, FrameKey& key)
{
    assert(boardLock.HeldByThisThread());
    // Only what the frame reads, so that nothing else draws it again. What
    // InitDisplay and the tileset upload set (viewport, lights, lists,
    // textures) and what befell the window count by their own counters.
    key.Clear();
    key.Add(displaySetUps.load());
    key.Add(Surface().ScreenChanges());
    key.Add(nTilesX);
    key.Add(nTilesY);
    const bool waves = bWaves.load(std::memory_order_relaxed);
    const bool spotlight = bSpotlight.load(std::memory_order_relaxed);
    key.Add(waves);
    key.Add(spotlight);
    key.Add(aim.atCursor);
    if (aim.atCursor) {
        const tagTile& cell = tiles[cursor.Row()][cursor.Column()];
        key.Add(cursor.Column());
        key.Add(cursor.Row());
        key.Add(cell.xPos);
        key.Add(cell.yPos);
    } else if (spotlight) {  // the spots follow the pointer; unlit, it is not drawn
        key.Add(aim.pointerX);
        key.Add(aim.pointerY);
    }
    for (int row = 0; row < nTilesY; ++row) {
        for (int column = 0; column < nTilesX; ++column) {
            const tagTile& tile = tiles[row][column];
            key.Add(tile.nState);
            if (tile.nState != TILE_GONE) {
                key.Add(tile.nType);
                key.Add(tile.xPos);
                key.Add(tile.yPos);
            }
            if (tile.nState != TILE_GONE && tile.nState != TILE_DOWN && tile.nState != TILE_UP) {
                key.Add(tile.nVariant);
                key.Add(tile.fPhase);
            }
            if (waves) {  // the sheet ripples under gone tiles too
                key.Add(tile.xWave);
                key.Add(tile.yWave);
            }
        }
    }
}

void KalventoView::AimSpotLights(const Aim& aim)
{
    assert(GLLockHeld());
    assert(boardLock.HeldByThisThread());
    // Board coordinates of the pointer, the view's downward y turned upward.
    // A view of no width or height has no pointer position: aim straight ahead.
    const float width = static_cast<float>(viewport[2]);
    const float height = static_cast<float>(viewport[3]);
    GLfloat direction[3] = {0.0f, 0.0f, -6.0f};
    if (aim.atCursor) {
        const tagTile& cell = tiles[cursor.Row()][cursor.Column()];
        direction[0] = cell.xPos;
        direction[1] = cell.yPos;
    } else if (width > 0.0f && height > 0.0f) {
        direction[0] = (aim.pointerX / width - 0.5f) * nTilesX;
        direction[1] = ((height - aim.pointerY) / height - 0.5f) * nTilesY;
    }
    glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, direction);
    glLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, direction);
}

void KalventoView::PlaceTile(const tagTile& tile)
{
    assert(GLLockHeld());
    assert(boardLock.HeldByThisThread());
    // --- Placement on the board ---
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(tile.xPos, tile.yPos, kTileDepth);

    // --- Tilt and shift by the wave field, only for tiles at rest ---
    if (TiltsWithWaves(tile))
        ApplyWaveTilt(tile.xWave, tile.yWave);

    // --- The state's animation ---
    if (const Animation* animation = FindAnimation(tile.nState, tile.nVariant))
        ApplyAnimation(*animation, tile.fPhase);
}

void KalventoView::RenderTile(tagTile* tile)
{
    assert(GLLockHeld());
    assert(boardLock.HeldByThisThread());
    if (tile->nState == TILE_GONE)
        return;
    PlaceTile(*tile);

    // The selection pass draws the same body from a triangles-only list
    // (Mesa crashes on the tile list in selection mode, and leaks vertices
    // sent there in immediate mode). The face lies inside the body's front
    // face, so leaving it out there changes no hit.
    if (selecting) {
        glCallList(pickBodyList);
        return;
    }
    glCallList(static_cast<GLuint>(nTileList));
    DrawTileFace(tile->nType);
}
