// The game's one OpenGL view: display set-up, the tile mesh, tile drawing and
// animations, the background sheet, picking, and the tileset texture. One
// header; the methods live in files named after their aspect.
//
// Threads: RenderFrame runs on the game thread; MouseDown, MouseMoved,
// KeyDown and PickTile on the GUI thread; InitDisplay and LoadTilesetTexture
// on either.
// Every group of GL calls is made under the GL lock (a GLLockGuard); the
// locks are taken in the one order game/data.h gives. Each method says which
// it needs held and which it takes; debug builds assert both.
#pragma once

#include "BoardCursor.h"
#include "data.h"
#include "FrameKey.h"
#include "GLView.h"
#include "LoopDisplay.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

class KalventoGame;
class LoneTiles;

/// The tileset atlas: 8 columns by 4 rows of face pictures, face k in column
/// k % 8 and row k / 8 counted from the bottom.
constexpr int kAtlasColumns = 8;
constexpr int kAtlasRows = 4;
static_assert(kAtlasColumns * kAtlasRows == kFaceCount);

/// Centre (u, v) in the atlas of each face picture.
using AtlasCentres = std::array<std::array<float, 2>, kFaceCount>;

constexpr AtlasCentres MakeAtlasCentres()
{
    AtlasCentres centres{};
    for (int column = 0; column < kAtlasColumns; ++column) {
        for (int row = 0; row < kAtlasRows; ++row) {
            centres[kAtlasColumns * row + column][0] = 0.125f * column + 0.0625f;
            centres[kAtlasColumns * row + column][1] = 0.25f * row + 0.125f;
        }
    }
    return centres;
}

class KalventoView : public GLView, public LoopDisplay {
public:
    /// Any thread that may use the context. Sets xVP and yVP to the given
    /// size (pixels) and reads the three GL identification strings.
    KalventoView(std::unique_ptr<GLSurface> surface, int width, int height, KalventoGame& game);
    ~KalventoView() override;

    // Pointer hooks (GUI thread).
    /// GUI thread. Picks the tile under (x, y), device pixels from the top
    /// left, into nXTileDown/nYTileDown and hands a hit to the click rule
    /// under boardLock. Must not be called with the GL lock or boardLock held.
    void MouseDown(float x, float y) override;
    /// GUI thread. Records (x, y) as the pointer position for the spot
    /// lights when transit is B_INSIDE_VIEW, and hides the keyboard cursor;
    /// other codes record nothing.
    void MouseMoved(float x, float y, uint32_t transit) override;
    /// GUI thread, without the GL lock or boardLock held. While the keyboard
    /// cursor is hidden, any of the keys below only shows it where it is;
    /// once shown, the arrows, B_HOME and B_END move it and B_SPACE and
    /// B_ENTER hand its cell to the click rule under boardLock, as a press
    /// on that tile does. False (and nothing shown) for any other key.
    bool KeyDown(uint32_t key) override;

    // Display set-up for a view of width by height pixels.
    /// Game or GUI thread, without the GL lock or boardLock held. Rebuilds
    /// viewport, projection, depth, material, lights, textures 0 and 1 and
    /// the tile list for the current board size and bSpotlight.
    void InitDisplay(int width, int height) override;

    // Drawing (GL lock held by RenderFrame; the others are called inside it).
    /// Game thread, without the GL lock or boardLock held: takes both (in
    /// that order) for the whole frame. The swap is the caller's.
    void RenderFrame() override;
    /// The thread that draws the frames, without the GL lock or boardLock
    /// held; takes boardLock. False when a frame drawn now would read the
    /// same board, options, pointer, cursor and display set-up as the last
    /// one drawn, and nothing happened to the window since that could have
    /// taken its picture off the screen.
    bool FrameChanged() override;
    /// GL lock and boardLock held. Replaces the model-view matrix and draws
    /// one tile in its state, body and face; a TILE_GONE tile makes no GL
    /// call at all. During PickTile's pass only the body is drawn, as plain
    /// triangles. A frame draws the same tiles in two passes instead.
    void RenderTile(tagTile* tile);
    /// GL lock held, InitDisplay done. Blends face picture `index` (0..31)
    /// over the front of the tile in the current model-view frame; other
    /// indices draw nothing.
    void DrawTileFace(int index);
    /// GL lock held. Issues the tile body (bound to texNames[0]); compiled
    /// into nTileList by InitDisplay.
    void DrawTileBack();
    /// GL lock and boardLock held. Draws the background sheet at z = -8 and
    /// leaves the identity model-view matrix loaded.
    void RenderBackground();

    /// Any thread. Whether the keyboard cursor's outline is shown (a key
    /// showed it and the pointer has not moved since).
    bool CursorShown() const { return cursorShown.load(std::memory_order_relaxed); }

    /// GL lock and boardLock held. Outlines the keyboard cursor's cell over
    /// the finished frame; leaves every GL state as it found it.
    void DrawCursorOutline();

    /// GUI thread. GL selection of the tile under (x, y), pixels, y down.
    /// Returns true on a hit; column and row are -1 otherwise.
    bool PickTile(int x, int y, int& column, int& row);

    // Textures.
    /// Game thread, once, without the GL lock held. Names the three textures.
    void AllocTextureNames() override;
    /// Game or GUI thread, without the GL lock or tilesetLoadLock held.
    /// Reads currentTilesetFolder (chExePath while that is empty) +
    /// chCurrentTS + ".ts" into the atlas and uploads it
    /// as texNames[2]. A file that can't be opened (or a path that does not
    /// fit 256 bytes) raises the "Error" alert and a quit request instead.
    void LoadTilesetTexture() override;

    /// Game thread. A swap that waits for a hidden window ends when the
    /// game's stop is requested.
    void SwapBuffers() override;

    /// GL lock held. The display list of the tile body, from the latest
    /// InitDisplay.
    int32_t TileList() const { return nTileList; }
    /// GL lock held. The viewport as InitDisplay read it back: x, y, width,
    /// height, pixels.
    const int32_t (&Viewport() const)[4] { return viewport; }

    /// Atlas centre (u, v) of each face picture. Constant: needs no lock.
    static constexpr AtlasCentres texCoord = MakeAtlasCentres();

private:
    // The view tests draw a tile with its list swapped for plain triangles.
    friend class ViewTest;

    /// Without the GL lock or boardLock held: takes both (in that order).
    /// Draws the board in selection mode through the pick region around
    /// (x, y) into buffer (16 words); returns the hit count
    /// glRenderMode gives, negative when the buffer overflowed.
    int SelectTilesAt(int x, int y, uint32_t* buffer);
    /// GL lock held. Compiles a new tile list and deletes the previous one;
    /// makes the selection pass's list once.
    void CompileTileLists();
    /// GL lock held. The primitives of DrawTileBack, without its colour and
    /// texture binding.
    void DrawTileBody();
    /// GL lock held. The body of DrawTileBack as plain triangles, no state.
    void DrawTileBodyTriangles();
    /// GL lock and boardLock held. The tiles no other tile can reach: all
    /// their bodies, then all their faces.
    void DrawLoneTiles(const LoneTiles& lone);
    /// GL lock and boardLock held. The other tiles in the board's order,
    /// each body followed by its face.
    void DrawMeetingTiles(const LoneTiles& lone);
    /// GL lock held. Loads the model-view matrix with the tile's place on
    /// the board, its wave tilt and its animation. boardLock held.
    void PlaceTile(const tagTile& tile);
    /// GL lock held. Makes the buffer of the 32 face fans, once.
    void MakeFaceBuffer();
    /// GL lock held. Sets up the state every face picture is drawn with
    /// (atlas, blend, the fan buffer), and puts it back after the faces.
    void BeginFaces();
    void EndFaces();
    /// GL lock held, between BeginFaces and EndFaces. Draws the fan of face
    /// `index` (0..31) in the current model-view frame; others draw nothing.
    void DrawFaceFan(int index);
    /// What a frame takes from the pointer and the keys, read once so that
    /// the frame draws what its key says.
    struct Aim {
        bool atCursor;             // the outline is shown and the spots follow it
        float pointerX, pointerY;  // view pixels, y down
    };
    /// boardLock held: the cursor is put back inside the board first.
    Aim ReadAim();
    /// boardLock held. Everything a frame with `aim` reads, into `key`.
    void ReadFrameKey(const Aim& aim, FrameKey& key);
    /// Aims both spots at the keyboard cursor's cell while it is shown,
    /// otherwise at the pointer. GL lock and boardLock held.
    void AimSpotLights(const Aim& aim);
    /// The click rule on the cursor's cell. boardLock held.
    void PlayCursorTile();
    /// The tileset load proper; tilesetLoadLock held. False when not loaded.
    bool LoadTilesetLocked();
    /// GL lock held. Binds `texture` and fills it with a width by height
    /// picture, RGB or (withAlpha) RGBA, linearly filtered both ways.
    void UploadPicture(uint32_t texture, int width, int height, bool withAlpha, const uint8_t* pixels);
    /// Multiplies the current matrix by the board's orthographic projection.
    static void LoadBoardOrtho(int columns, int rows);

    /// GL lock held. One selection pass out of sight, so the first pick
    /// under new lighting doesn't stall.
    void PrimeSelection();
    /// GL lock held: the last frame was drawn for a viewport of another
    /// size than the one set up since.
    bool FrameOutdated() override;
    /// The background picture's mean colour as the room light lights it,
    /// for the surface to show where it has no frame yet.
    void ShowFillColour();

    KalventoGame& game;

    /// The display list of the tile body, from the latest InitDisplay.
    /// Under the GL lock: InitDisplay replaces it while a frame may be due.
    int32_t nTileList = 0;
    /// The viewport as read back by InitDisplay: x, y, width, height. Under
    /// the GL lock: written by InitDisplay, read by frames and picking.
    int32_t viewport[4] = {};

    /// Under boardLock. Put back inside the board by every frame and key, so
    /// a new deal or board size leaves it on the board.
    BoardCursor cursor;
    /// Set by a key, cleared by pointer motion (GUI thread); the frame reads
    /// it to draw the outline and aim the spot lights.
    std::atomic<bool> cursorShown{false};

    /// Bumped under the GL lock by every display set-up and tileset upload:
    /// the picture they give is new even where the board is not.
    std::atomic<uint32_t> displaySetUps{0};
    /// The key of the last frame drawn; only the drawing thread touches it.
    FrameKey drawnKey;
    /// The viewport's width and height as the last frame was drawn. Under
    /// the GL lock.
    int32_t drawnViewport[2] = {};

    bool selecting = false;     // inside PickTile's selection pass; GL lock held
    uint32_t pickBodyList = 0;  // the tile body as GL_TRIANGLES only, for selection
    uint32_t bareBodyList = 0;  // DrawTileBody: a pass of bodies sets colour and texture once
    uint32_t faceBuffer = 0;    // the 32 face fans; made by the first InitDisplay
};
