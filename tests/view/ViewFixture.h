// The view under test: a real KalventoView on a 265 by 245 off-screen EGL
// context, with small known pictures (a two-colour tile back, a plain blue
// background) and a tileset written to a temporary folder. Helpers read the
// frame's pixels and capture geometry in GL feedback mode.
#pragma once

#include "game/KalventoGame.h"
#include "view/KalventoView.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// One vertex as GL feedback reports it, turned back into eye coordinates.
struct FeedbackVertex {
    float x, y, z;
    float s, t;
};
using Triangle = std::array<FeedbackVertex, 3>;

/// A frame read back with glReadPixels; x, y in window pixels, y upwards.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::array<int, 3> At(int x, int y) const;
};

// Tile-back halves and the background, as the fixture's pictures hold them.
constexpr std::array<int, 3> kBackLeft{200, 60, 60};   // s < 0.5
constexpr std::array<int, 3> kBackRight{60, 200, 60};  // s >= 0.5
constexpr std::array<int, 3> kBackground{40, 80, 160};
// Faces of the fixture's tileset: 0 all black, 1 all white, others grey.
constexpr int kBlackFace = 0;
constexpr int kWhiteFace = 1;

struct RecordedAlert {
    std::string title, text, button;
};

class ViewTest : public ::testing::Test {
public:
    static constexpr int kWidth = 265;
    static constexpr int kHeight = 245;

    void SetUp() override;
    void TearDown() override;

    /// Clears the whole 10 by 10 board, then lays a columns by rows board of
    /// tiles in `state` showing `face`, centred as a deal places them.
    void LayBoard(int columns, int rows, int32_t state, int32_t face = kWhiteFace);
    tagTile& Tile(int column, int row) { return tiles[row][column]; }

    /// InitDisplay at the fixture's size, then RenderFrame, then the pixels.
    Frame RenderAndRead();
    /// RenderFrame alone, then the pixels: a frame as the game thread draws
    /// it, so state one frame leaves behind shows in the next.
    Frame DrawAndRead();
    /// Window pixel (y up) of a board point, for the board in play.
    std::array<int, 2> PixelOf(float boardX, float boardY) const;

    /// Runs draw under the GL lock and boardLock in feedback mode through an
    /// orthographic box of +-6 by +-6 by +-20 (so nothing we draw is clipped)
    /// and returns its triangles in eye coordinates. Culling is switched off
    /// unless `cull` is set, so back faces are captured too.
    std::vector<Triangle> Capture(const std::function<void()>& draw, bool cull = false);
    /// The triangles of one tile drawn by RenderTile. Mesa crashes in
    /// feedback mode on the real tile list (it mixes primitive types), so
    /// for the capture nTileList names a list of plain triangles holding the
    /// same body, taken from DrawTileBack.
    std::vector<Triangle> CaptureTile(tagTile tile);

    /// Writes folder/name.ts: a 32-byte header of headerByte, the sheet, and
    /// `extra` more bytes.
    void WriteTileset(const std::string& name, const std::vector<uint8_t>& sheet, uint8_t headerByte = 0,
                      size_t extra = 0);
    /// The fixture's sheet: face 0 black, face 1 white, the rest mid grey.
    static std::vector<uint8_t> StandardSheet();
    /// Sets chExePath to the fixture's folder and chCurrentTS to name.
    void SelectTileset(const std::string& name);
    /// The tileset texture (texNames[2]) as GL holds it, RGBA.
    std::vector<uint8_t> ReadTilesetTexture();

    std::filesystem::path folder;
    std::unique_ptr<KalventoGame> game;
    std::unique_ptr<KalventoView> view;
    std::vector<RecordedAlert> alerts;
    int quitRequests = 0;

private:
    std::vector<uint8_t> tileBack, background;
    uint32_t bodyTriangles = 0;  // the stand-in list of CaptureTile
};

/// True when two captured vertices lie at the same position.
bool SamePoint(const FeedbackVertex& a, const FeedbackVertex& b, float tolerance = 1e-4f);
