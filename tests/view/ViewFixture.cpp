// The view test fixture: the board it starts from, and the pixel and
// feedback helpers.
#include "ViewFixture.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <mutex>

namespace {

// Prepares a board for each test, then lets a test read the drawn frame back as pixels or a draw
// call's geometry as triangles. Geometry goes through GL feedback mode under an orthographic box
// defined here, and Capture turns the window coordinates back into eye coordinates with the same
// constants. CaptureTile builds on Capture by replaying the tile body from its own display list.
constexpr float kBox = 6.0f;  // feedback box half-width and half-height
constexpr float kDepthBox = 20.0f;
constexpr int kFeedbackFloats = 1 << 16;
constexpr int kFloatsPerVertex = 3 + 4 + 4;  // GL_3D_COLOR_TEXTURE in RGBA mode

}  // namespace

// Rows run bottom to top, as glReadPixels delivers them, so y counts upwards. The caller keeps x
// and y inside the frame.
std::array<int, 3> Frame::At(int x, int y) const
{
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
}

bool SamePoint(const FeedbackVertex& a, const FeedbackVertex& b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

void ViewTest::SetUp()
{
    OffscreenGame::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // checked here before the view is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    WriteTileset("Plain", KnownTilesetSheet());
    LoadTileset("Plain");
    LayBoard(5, 4, TILE_DOWN);
    view->InitDisplay(kWidth, kHeight);
}

void ViewTest::LayBoard(int columns, int rows, int32_t state, int32_t face)
{
    std::lock_guard board(boardLock);
    memset(tiles, 0, sizeof tiles);
    nTilesX = columns;
    nTilesY = rows;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            tagTile& tile = tiles[row][column];
            tile.nType = face;
            // Centres the board on the origin with cells one unit apart: 5 columns give x from -2
            // to 2, 4 rows give y from -1.5 to 1.5.
            tile.xPos = column - 0.5f * columns + 0.5f;
            tile.yPos = row - 0.5f * rows + 0.5f;
            tile.nState = state;
            tile.nNextState = TILE_DOWN;
        }
    }
}

Frame ViewTest::RenderAndRead()
{
    view->InitDisplay(kWidth, kHeight);
    return DrawAndRead();
}

Frame ViewTest::DrawAndRead()
{
    view->RenderFrame();
    Frame frame;
    frame.width = kWidth;
    frame.height = kHeight;
    frame.rgba.resize(static_cast<size_t>(kWidth) * kHeight * 4);
    view->LockGL();
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    view->UnlockGL();
    return frame;
}

std::array<int, 2> ViewTest::PixelOf(float boardX, float boardY) const
{
    // The board spans the whole view: x = 1 on 5 columns lies at 0.2 + 0.5 = 0.7 of the width.
    const float x = (boardX / nTilesX + 0.5f) * kWidth;
    const float y = (boardY / nTilesY + 0.5f) * kHeight;
    return {static_cast<int>(x), static_cast<int>(y)};
}

std::vector<Triangle> ViewTest::Capture(const std::function<void()>& draw, bool cull)
{
    std::vector<GLfloat> buffer(kFeedbackFloats);
    view->LockGL();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-kBox, kBox, -kBox, kBox, -kDepthBox, kDepthBox);
    // Culled triangles never reach the feedback buffer.
    if (!cull)
        glDisable(GL_CULL_FACE);
    glFeedbackBuffer(kFeedbackFloats, GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    {
        std::lock_guard board(boardLock);
        draw();
    }
    // The count is negative if the buffer overflowed; the loop below then doesn't run and the
    // result is empty.
    const GLint used = glRenderMode(GL_RENDER);
    glEnable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    view->UnlockGL();

    // Window coordinates back to eye coordinates of the box above.
    auto vertexAt = [&](int i) {
        const GLfloat* v = &buffer[i];
        FeedbackVertex out;
        out.x = (2.0f * v[0] / kWidth - 1.0f) * kBox;
        out.y = (2.0f * v[1] / kHeight - 1.0f) * kBox;
        // Depth 0..1 spans z from 20 down to -20: a tile at z = -6 has depth 0.65 and comes back
        // as -(1.3 - 1) * 20 = -6.
        out.z = -(2.0f * v[2] - 1.0f) * kDepthBox;
        out.s = v[7];
        out.t = v[8];
        return out;
    };
    std::vector<Triangle> triangles;
    for (int i = 0; i < used;) {
        const int token = static_cast<int>(buffer[i]);
        if (token != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "feedback token " << token << " where only polygons were expected";
            // Records differ in length by token, so the next one can't be found after an
            // unexpected token.
            break;
        }
        const int count = static_cast<int>(buffer[i + 1]);
        const int first = i + 2;
        for (int k = 1; k + 1 < count; ++k)  // a polygon of more than 3 as a fan
            triangles.push_back({vertexAt(first), vertexAt(first + k * kFloatsPerVertex),
                                 vertexAt(first + (k + 1) * kFloatsPerVertex)});
        i = first + count * kFloatsPerVertex;
    }
    return triangles;
}

std::vector<Triangle> ViewTest::CaptureTile(tagTile tile)
{
    // glGenLists doesn't return 0 for a list it made, so 0 means not built yet.
    if (bodyTriangles == 0) {
        const std::vector<Triangle> body = Capture([&] {
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            view->DrawTileBack();
        });
        view->LockGL();
        bodyTriangles = glGenLists(1);
        glNewList(bodyTriangles, GL_COMPILE);
        glBegin(GL_TRIANGLES);
        for (const Triangle& triangle : body) {
            for (const FeedbackVertex& v : triangle) {
                glTexCoord2f(v.s, v.t);
                glVertex3f(v.x, v.y, v.z);
            }
        }
        glEnd();
        glEndList();
        view->UnlockGL();
    }
    const int32_t tileList = view->nTileList;
    // RenderTile draws through this list, so it's swapped for the duration of the capture and put
    // back afterwards.
    view->nTileList = static_cast<int32_t>(bodyTriangles);
    std::vector<Triangle> triangles = Capture([&] { view->RenderTile(&tile); });
    view->nTileList = tileList;
    return triangles;
}
