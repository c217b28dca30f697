// The view under test: the off-screen game with the known sheet loaded and
// a 5 by 4 board laid face down. Helpers read the frame's pixels and capture
// geometry in GL feedback mode.
#pragma once

#include "OffscreenGame.h"
#include "TestPictures.h"

#include <array>
#include <functional>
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

class ViewTest : public OffscreenGame {
public:
    void SetUp() override;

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

private:
    uint32_t bodyTriangles = 0;  // the stand-in list of CaptureTile
};

/// True when two captured vertices lie at the same position.
bool SamePoint(const FeedbackVertex& a, const FeedbackVertex& b, float tolerance = 1e-4f);
