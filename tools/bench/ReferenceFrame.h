// The straight frame: the game's display set-up and frame written out call by
// call in the order the game was first built with (each tile's body, then its
// face, tile after tile), with no locks, no shared globals and no game model.
// The benchmark times the real renderer against it on the same GL stack, and
// the frame sameness test requires the renderer to give the same pixels.
// Every call here assumes the caller's GL context is current on its thread.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

/// The three pictures the frame draws with, in the game's layouts: 128x128
/// RGB tile back, 256x256 RGB background, 512x256 RGBA tileset atlas.
struct ReferencePictures {
    const uint8_t* tileBack = nullptr;
    const uint8_t* background = nullptr;
    const uint8_t* tileset = nullptr;
};

class ReferenceFrame {
public:
    /// One cell of the board as the frame reads it; states and variants as
    /// the game's (TILE_GONE = 0 ... TILE_VANISHING = 6).
    struct Tile {
        float x = 0, y = 0;  // centre, board units
        int state = 1;       // face down
        int variant = 0;
        float phase = 0;             // 0..1
        int face = 0;                // atlas cell 0..31; others show no picture
        float xWave = 0, yWave = 0;  // displacement
    };

    /// Context current. Takes three texture names and one display list.
    ReferenceFrame();
    /// Context current (the same one). Frees the textures and the list.
    ~ReferenceFrame();

    ReferenceFrame(const ReferenceFrame&) = delete;
    ReferenceFrame& operator=(const ReferenceFrame&) = delete;

    /// The game's display set-up for a board of columns by rows face-down
    /// tiles in a view of width by height pixels: viewport, projection,
    /// depth, material, plain or Spotlight lights, culling, the three texture
    /// uploads and the tile body compiled into the display list. Waves off,
    /// no cursor.
    void InitDisplay(int width, int height, int columns, int rows, bool spotlight, const ReferencePictures& pictures);

    /// Sets every tile's wave displacement from `displacements` (xWave,
    /// yWave per tile, row-major, as many as the board has tiles); null lays
    /// the board flat and issues no tilt, as with the option off.
    void SetWaves(const float* displacements);
    /// The cell at (column, row) of the board set up last, to lay any state.
    Tile& At(int column, int row) { return board[row * columns + column]; }
    /// With the option on, tiles at rest tilt and the sheet ripples by their
    /// displacements; off, nothing moves whatever they hold.
    void SetWavesOn(bool on) { waves = on; }
    /// Outlines the cell (column, row) and aims the spots at it; nullopt
    /// hides the outline and lets the spots follow the pointer.
    void SetCursor(std::optional<std::pair<int, int>> cell) { cursor = cell; }

    /// One frame into the back buffer: clear, spot direction toward the
    /// pointer (view pixels, y down) or the cursor, every tile, the
    /// background sheet, the cursor's outline, flush.
    void Draw(float pointerX, float pointerY);

private:
    void SetLights(bool spotlight);
    void UploadTextures(const ReferencePictures& pictures);
    void CompileTileBody();
    void AimSpots(float pointerX, float pointerY);
    void DrawTile(const Tile& tile);
    void DrawFace(int face);
    void DrawBackground();
    void DrawOutline();
    const Tile& At(int column, int row) const { return board[row * columns + column]; }

    uint32_t textures[3] = {};  // tile back, background, atlas
    uint32_t tileList = 0;
    int viewport[4] = {};
    int columns = 0;
    int rows = 0;
    bool waves = false;
    std::optional<std::pair<int, int>> cursor;  // column, row
    std::vector<Tile> board;                    // [row * columns + column], row 0 at the bottom
};
