// The floor for "the same GL calls": the game's frame for one board written
// straight through, with no locks, no shared globals and no game model. The
// benchmark compares the real renderer against it on the same GL stack.
// Every call here assumes the caller's GL context is current on its thread.
#pragma once

#include <cstdint>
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
    /// Context current. Takes three texture names and one display list.
    ReferenceFrame();
    /// Context current (the same one). Frees the textures and the list.
    ~ReferenceFrame();

    ReferenceFrame(const ReferenceFrame&) = delete;
    ReferenceFrame& operator=(const ReferenceFrame&) = delete;

    /// The game's display set-up for a board of columns by rows face-down
    /// tiles in a view of width by height pixels: viewport, projection,
    /// depth, material, plain or Spotlight lights, culling, the three texture
    /// uploads and the tile body compiled into the display list.
    void InitDisplay(int width, int height, int columns, int rows, bool spotlight,
                     const ReferencePictures& pictures);

    /// Sets every tile's wave displacement from `displacements` (xWave,
    /// yWave per tile, row-major, as many as the board has tiles); null lays
    /// the board flat and issues no tilt, as with the option off.
    void SetWaves(const float* displacements);

    /// One frame into the back buffer: clear, spot direction toward the
    /// pointer (view pixels, y down), every tile, the background sheet, flush.
    void Draw(float pointerX, float pointerY);

private:
    struct Tile {
        float x, y;          // centre, board units
        float xWave, yWave;  // displacement
        int face;            // atlas cell 0..31
    };

    void SetLights(bool spotlight);
    void UploadTextures(const ReferencePictures& pictures);
    void CompileTileBody();
    void DrawTile(const Tile& tile);
    void DrawFace(int face);
    void DrawBackground();
    const Tile& At(int row, int column) const { return board[row * columns + column]; }

    uint32_t textures[3] = {};  // tile back, background, atlas
    uint32_t tileList = 0;
    int viewport[4] = {};
    int columns = 0;
    int rows = 0;
    bool waves = false;
    std::vector<Tile> board;  // [row * columns + column], row 0 at the bottom
};
