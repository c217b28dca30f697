// Display set-up: the projection frames exactly the board in play, the atlas
// table names cell centres, repeated set-ups don't pile up display lists, and
// switching Spotlight off gives back the plain frame.
#include "MemoryGauges.h"
#include "ViewFixture.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

using DisplaySetupTest = ViewTest;

struct BoardSize {
    int columns, rows;
};
const BoardSize kBoardSizes[] = {{5, 4}, {6, 6}, {8, 8}};

}  // namespace

TEST_F(DisplaySetupTest, ProjectionFramesTheBoardExactly)
{
    for (const BoardSize& size : kBoardSizes) {
        SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
        LayBoard(size.columns, size.rows, TILE_DOWN);
        view->InitDisplay(kWidth, kHeight);

        GLdouble projection[16], identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        GLint viewport[4];
        view->LockGL();
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        view->UnlockGL();
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(view->Viewport()[k], viewport[k]);
        EXPECT_EQ(viewport[2], kWidth);
        EXPECT_EQ(viewport[3], kHeight);

        // Board corners land on the view's corners; the depth slab is 4.9 to 10.
        struct Corner {
            double x, y, z;     // eye coordinates
            double wx, wy, wz;  // window coordinates
        };
        const double halfX = size.columns / 2.0, halfY = size.rows / 2.0;
        const Corner corners[] = {
            {-halfX, -halfY, -static_cast<double>(4.9f), 0, 0, 0},
            {halfX, halfY, -10.0, kWidth, kHeight, 1},
            {0, 0, -6.0, kWidth / 2.0, kHeight / 2.0, (6.0 - 4.9f) / (10.0 - 4.9f)},
        };
        for (const Corner& c : corners) {
            GLdouble wx, wy, wz;
            gluProject(c.x, c.y, c.z, identity, projection, viewport, &wx, &wy, &wz);
            EXPECT_NEAR(wx, c.wx, 1e-4);  // GL keeps its matrices in single precision
            EXPECT_NEAR(wy, c.wy, 1e-4);
            EXPECT_NEAR(wz, c.wz, 1e-6);
        }
    }
}

TEST_F(DisplaySetupTest, AtlasTableHoldsCellCentres)
{
    struct Entry {
        int face;
        float u, v;
    };
    const Entry entries[] = {
        {0, 0.0625f, 0.125f}, {7, 0.9375f, 0.125f}, {8, 0.0625f, 0.375f}, {9, 0.1875f, 0.375f}, {31, 0.9375f, 0.875f}};
    for (int pass = 0; pass < 2; ++pass) {  // the same after every set-up
        for (const Entry& e : entries) {
            EXPECT_FLOAT_EQ(view->texCoord[e.face][0], e.u) << "face " << e.face;
            EXPECT_FLOAT_EQ(view->texCoord[e.face][1], e.v) << "face " << e.face;
        }
        view->InitDisplay(kWidth, kHeight);
    }
}

TEST_F(DisplaySetupTest, RepeatedSetUpsKeepOnlyTheLatestTileList)
{
    std::vector<GLuint> earlier;
    for (int pass = 0; pass < 5; ++pass) {
        earlier.push_back(static_cast<GLuint>(view->TileList()));
        view->InitDisplay(kWidth, kHeight);
    }
    view->LockGL();
    EXPECT_TRUE(glIsList(static_cast<GLuint>(view->TileList())));
    for (GLuint old : earlier) {
        EXPECT_NE(old, static_cast<GLuint>(view->TileList()));
        EXPECT_FALSE(glIsList(old)) << "list " << old << " left behind";
    }
    view->UnlockGL();

    // Nor does any other list of a set-up stay behind: one left per set-up
    // would hold about 430 bytes each.
    const size_t before = HeapBytesInUse();
    for (int pass = 0; pass < 300; ++pass)
        view->InitDisplay(kWidth, kHeight);
    EXPECT_LT(HeapBytesInUse(), before + (64u << 10));
}

TEST_F(DisplaySetupTest, SpotlightOffGivesBackThePlainFrame)
{
    const Frame plain = RenderAndRead();
    bSpotlight = true;
    xMousePos = kWidth / 2.0f;
    yMousePos = kHeight / 2.0f;
    const Frame spot = RenderAndRead();
    EXPECT_NE(spot.rgba, plain.rgba);
    bSpotlight = false;
    EXPECT_EQ(RenderAndRead().rgba, plain.rgba);
}
