// Tile drawing: what a frame shows (tile back, face blend, background, spot
// lights), and the geometry of the wave tilt and each animation, captured in
// feedback mode and compared with the resting tile moved by the expected
// transform.
#include "ViewFixture.h"

#include "GLLockGuard.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <mutex>
#include <numbers>

namespace {

using TileDrawingTest = ViewTest;

// Plain lighting of a surface facing the viewer: material ambient 0.2 x room
// 0.9, global ambient 0.2 x 0.2, diffuse 0.8 x 0.9.
constexpr float kPlainLight = 0.2f * 0.9f + 0.2f * 0.2f + 0.8f * 0.9f;

std::array<int, 3> Scaled(const std::array<int, 3>& colour, float factor)
{
    return {static_cast<int>(std::lround(colour[0] * factor)), static_cast<int>(std::lround(colour[1] * factor)),
            static_cast<int>(std::lround(colour[2] * factor))};
}

void ExpectColourNear(const std::array<int, 3>& actual, const std::array<int, 3>& expected, int tolerance = 3)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[k], expected[k], tolerance) << "channel " << k;
}

int Brightness(const std::array<int, 3>& colour)
{
    return colour[0] + colour[1] + colour[2];
}

/// A point moved by glRotatef(angle, ax, ay, az).
FeedbackVertex Rotated(FeedbackVertex v, float angle, float ax, float ay, float az)
{
    const float length = std::sqrt(ax * ax + ay * ay + az * az);
    if (length == 0.0f || angle == 0.0f)
        return v;
    ax /= length, ay /= length, az /= length;
    const double radians = angle * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    const float dot = ax * v.x + ay * v.y + az * v.z;
    const float cx = ay * v.z - az * v.y, cy = az * v.x - ax * v.z, cz = ax * v.y - ay * v.x;
    FeedbackVertex out = v;
    out.x = v.x * c + cx * s + ax * dot * (1 - c);
    out.y = v.y * c + cy * s + ay * dot * (1 - c);
    out.z = v.z * c + cz * s + az * dot * (1 - c);
    return out;
}

tagTile TileAt(float x, float y, int32_t state, int32_t variant = 0, float phase = 0.0f)
{
    tagTile tile{};
    tile.nType = kWhiteFace;
    tile.xPos = x;
    tile.yPos = y;
    tile.nState = state;
    tile.nVariant = variant;
    tile.fPhase = phase;
    return tile;
}

/// Every vertex of `actual` against the same vertex of `rest` moved by `move`
/// (a function of the tile-local position).
template <typename Move>
void ExpectMovedCopy(const std::vector<Triangle>& rest, const std::vector<Triangle>& actual, const tagTile& tile,
                     Move move)
{
    ASSERT_EQ(actual.size(), rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            FeedbackVertex local = rest[i][k];
            local.x -= tile.xPos, local.y -= tile.yPos, local.z += 6.0f;
            FeedbackVertex expected = move(local);
            expected.x += tile.xPos, expected.y += tile.yPos, expected.z -= 6.0f;
            ASSERT_TRUE(SamePoint(actual[i][k], expected, 2e-4f))
                << "triangle " << i << " vertex " << k << ": (" << actual[i][k].x << ", " << actual[i][k].y << ", "
                << actual[i][k].z << ") expected (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
        }
    }
}

struct Extents {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minZ = 1e9f, maxZ = -1e9f;
};
Extents ExtentsOf(const std::vector<Triangle>& triangles)
{
    Extents e;
    for (const Triangle& triangle : triangles) {
        for (const FeedbackVertex& v : triangle) {
            e.minX = std::min(e.minX, v.x), e.maxX = std::max(e.maxX, v.x);
            e.minY = std::min(e.minY, v.y), e.maxY = std::max(e.maxY, v.y);
            e.minZ = std::min(e.minZ, v.z), e.maxZ = std::max(e.maxZ, v.z);
        }
    }
    return e;
}

/// GL lock held. A framebuffer with 8 bits of alpha (and depth) bound for
/// drawing and reading, as a Wayland window's surface has; the off-screen
/// surface itself keeps no alpha.
class AlphaTarget {
public:
    AlphaTarget(int width, int height)
    {
        glGenRenderbuffers(2, buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    AlphaTarget(const AlphaTarget&) = delete;
    AlphaTarget& operator=(const AlphaTarget&) = delete;

    bool Complete() const { return complete; }
    /// GL lock held. Back to the surface's own framebuffer.
    void Release() const
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(2, buffers);
    }

private:
    GLuint buffers[2] = {};
    GLuint framebuffer = 0;
    bool complete = false;
};

}  // namespace

// --- What the frame shows --------------------------------------------------------

TEST_F(TileDrawingTest, TilesShowTheirBackAndFace)
{
    // Samples 0.2 left and right of the centre of tile (2, 1). A face-down
    // tile shows its -z face turned over, so the picture is mirrored.
    struct Case {
        const char* what;
        int32_t state, face;
        std::array<int, 3> left, right;
    };
    const float dark = kPlainLight * 72.0f / 255.0f;
    const Case cases[] = {
        {"face down", TILE_DOWN, kWhiteFace, Scaled(kBackRight, kPlainLight), Scaled(kBackLeft, kPlainLight)},
        {"white face", TILE_UP, kWhiteFace, Scaled(kBackLeft, kPlainLight), Scaled(kBackRight, kPlainLight)},
        {"black face", TILE_UP, kBlackFace, Scaled(kBackLeft, dark), Scaled(kBackRight, dark)},
        {"no face yet", TILE_UP, -1, Scaled(kBackLeft, kPlainLight), Scaled(kBackRight, kPlainLight)},
        {"face out of range", TILE_UP, kFaceCount, Scaled(kBackLeft, kPlainLight), Scaled(kBackRight, kPlainLight)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayBoard(5, 4, c.state, c.face);
        const Frame frame = RenderAndRead();
        const auto left = PixelOf(-0.2f, -0.5f), right = PixelOf(0.2f, -0.5f);
        ExpectColourNear(frame.At(left[0], left[1]), c.left);
        ExpectColourNear(frame.At(right[0], right[1]), c.right);
    }
}

TEST_F(TileDrawingTest, BackgroundShowsBetweenAndAroundTiles)
{
    LayBoard(5, 4, TILE_DOWN);
    Tile(3, 2).nState = TILE_GONE;
    const Frame frame = RenderAndRead();
    const std::array<int, 2> points[] = {
        PixelOf(-1.5f, 0.5f),  // between columns 0 and 1
        PixelOf(1.0f, -1.0f),  // between rows 0 and 1
        {1, 1},                // outside the outermost tiles
        {kWidth - 2, kHeight - 2},
        PixelOf(1.0f, 0.5f),  // the gone tile's cell
    };
    for (const auto& point : points) {
        SCOPED_TRACE(std::to_string(point[0]) + ", " + std::to_string(point[1]));
        ExpectColourNear(frame.At(point[0], point[1]), Scaled(kBackground, kPlainLight));
    }
}

TEST_F(TileDrawingTest, FrameStaysOpaqueUnderFaces)
{
    // A Wayland window's surface has alpha, and the compositor blends the
    // window by what the frame leaves there: ink left see-through shows the
    // window's backdrop. Drawn into a target with alpha, every pixel must
    // stay opaque, under black, grey and white faces, with either lighting.
    view->LockGL();
    const AlphaTarget target(kWidth, kHeight);
    view->UnlockGL();
    ASSERT_TRUE(target.Complete());

    for (const bool spotlight : {false, true}) {
        SCOPED_TRACE(spotlight ? "Spotlight" : "plain lighting");
        bSpotlight = spotlight;
        LayBoard(5, 4, TILE_UP);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 5; ++column)
                Tile(column, row).nType = (row * 5 + column) % 3;  // black, white, grey
        const Frame frame = RenderAndRead();
        int seeThrough = 0, firstX = -1, firstY = -1, firstAlpha = -1;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const int alpha = frame.rgba[(static_cast<size_t>(y) * frame.width + x) * 4 + 3];
                if (alpha != 255 && seeThrough++ == 0)
                    firstX = x, firstY = y, firstAlpha = alpha;
            }
        }
        EXPECT_EQ(seeThrough, 0) << "pixels not opaque, the first at " << firstX << ", " << firstY << " with alpha "
                                 << firstAlpha;
    }
    bSpotlight = false;
    view->LockGL();
    target.Release();
    view->UnlockGL();
}

TEST_F(TileDrawingTest, SpotlightBrightensTheTileUnderThePointer)
{
    LayBoard(5, 4, TILE_DOWN);
    bSpotlight = true;
    const auto lit = PixelOf(-1.0f, -0.5f);  // tile (1, 1)
    xMousePos = static_cast<float>(lit[0]);
    yMousePos = static_cast<float>(kHeight - lit[1]);
    const Frame frame = RenderAndRead();
    const auto far = PixelOf(1.0f, 0.5f);  // tile (3, 2), outside both cones
    EXPECT_GT(Brightness(frame.At(lit[0], lit[1])), Brightness(frame.At(far[0], far[1])) + 60);
}

TEST_F(TileDrawingTest, SpotDirectionFollowsThePointer)
{
    LayBoard(5, 4, TILE_DOWN);
    bSpotlight = true;
    struct Case {
        int viewWidth, viewHeight;
        float pointerX, pointerY;
        float x, y;  // expected direction; z is always -6
    };
    const Case cases[] = {
        {kWidth, kHeight, 0, 0, -2.5f, 2.0f},                    // top left, as at start
        {kWidth, kHeight, kWidth / 2.0f, kHeight / 2.0f, 0, 0},  // centre
        {kWidth, kHeight, kWidth, kHeight, 2.5f, -2.0f},         // bottom right
        {0, 0, 10, 10, 0, 0},                                    // no viewport: straight ahead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pointerX) + ", " + std::to_string(c.pointerY));
        view->InitDisplay(c.viewWidth, c.viewHeight);
        xMousePos = c.pointerX;
        yMousePos = c.pointerY;
        view->RenderFrame();
        for (GLenum light : {GL_LIGHT1, GL_LIGHT2}) {
            GLfloat direction[4] = {};
            view->LockGL();
            glGetLightfv(light, GL_SPOT_DIRECTION, direction);
            view->UnlockGL();
            EXPECT_NEAR(direction[0], c.x, 1e-5f);
            EXPECT_NEAR(direction[1], c.y, 1e-5f);
            EXPECT_FLOAT_EQ(direction[2], -6.0f);
        }
    }
}

// --- Where a tile is drawn ---------------------------------------------------------

TEST_F(TileDrawingTest, GoneTileMakesNoGLCall)
{
    tagTile gone = TileAt(0.0f, 0.5f, TILE_GONE);
    GLfloat before[16], after[16];
    {
        GLLockGuard gl(*view);
        std::lock_guard board(boardLock);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(1.0f, 2.0f, 3.0f);  // a marker that a glLoadIdentity would erase
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        view->RenderTile(&gone);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
    }
    EXPECT_EQ(std::vector<GLfloat>(before, before + 16), std::vector<GLfloat>(after, after + 16));
    EXPECT_TRUE(CaptureTile(gone).empty());
}

TEST_F(TileDrawingTest, WaveTiltsAndShiftsRestingTiles)
{
    struct Case {
        float xWave, yWave, angle;
    };
    const Case cases[] = {{1, 0, 40}, {0, 1, 40}, {0.6f, -0.8f, 40}, {3, 0, 90}, {0, 0, 0}};
    bWaves = true;
    for (int32_t state : {TILE_UP, TILE_DOWN}) {
        tagTile tile = TileAt(1.0f, -0.5f, state);
        const std::vector<Triangle> rest = CaptureTile(tile);
        for (const Case& c : cases) {
            SCOPED_TRACE("state " + std::to_string(state) + " wave " + std::to_string(c.xWave) + ", " +
                         std::to_string(c.yWave));
            tile.xWave = c.xWave;
            tile.yWave = c.yWave;
            ExpectMovedCopy(rest, CaptureTile(tile), tile, [&](FeedbackVertex v) {
                v.x += 0.12f * c.xWave;
                v.y += 0.12f * c.yWave;
                return Rotated(v, c.angle, c.yWave, c.xWave, 0.0f);
            });
        }
    }
}

TEST_F(TileDrawingTest, WaveTiltLeansTheRightEdgeAway)
{
    bWaves = true;
    tagTile tile = TileAt(0.0f, 0.5f, TILE_UP);
    tile.xWave = 1.0f;
    const Extents e = ExtentsOf(CaptureTile(tile));
    float zAtRight = 0, zAtLeft = 0;
    for (const Triangle& triangle : CaptureTile(tile)) {
        for (const FeedbackVertex& v : triangle) {
            if (v.x == e.maxX)
                zAtRight = v.z;
            if (v.x == e.minX)
                zAtLeft = v.z;
        }
    }
    EXPECT_LT(zAtRight, -6.0f);
    EXPECT_GT(zAtLeft, -6.0f);
    EXPECT_NEAR((e.minX + e.maxX) / 2, 0.12f * std::cos(40 * std::numbers::pi_v<float> / 180), 0.02f);
}

TEST_F(TileDrawingTest, AnimatedTilesIgnoreTheWave)
{
    bWaves = true;
    for (int32_t state : {TILE_OPENING, TILE_CLOSING, TILE_BOUNCE, TILE_VANISHING}) {
        SCOPED_TRACE(state);
        tagTile tile = TileAt(0.0f, 0.5f, state, 1, 0.3f);
        const std::vector<Triangle> still = CaptureTile(tile);
        tile.xWave = 1.0f;
        tile.yWave = -0.5f;
        ExpectMovedCopy(still, CaptureTile(tile), tile, [](FeedbackVertex v) { return v; });
    }
}

TEST_F(TileDrawingTest, TurnsStartAndEndAsTheRestingTiles)
{
    const tagTile down = TileAt(0.0f, 0.5f, TILE_DOWN);
    const tagTile up = TileAt(0.0f, 0.5f, TILE_UP);
    const std::vector<Triangle> downShape = CaptureTile(down), upShape = CaptureTile(up);
    struct Case {
        int32_t state;
        float phase;
        const std::vector<Triangle>& looksLike;
    };
    const Case cases[] = {
        {TILE_OPENING, 0.0f, downShape},
        {TILE_OPENING, 1.0f, upShape},
        {TILE_CLOSING, 0.0f, upShape},
        {TILE_CLOSING, 1.0f, downShape},
    };
    for (const Case& c : cases) {
        for (int variant = 0; variant < 8; ++variant) {  // closing keeps an opening variant
            SCOPED_TRACE("state " + std::to_string(c.state) + " phase " + std::to_string(c.phase) + " variant " +
                         std::to_string(variant));
            const tagTile tile = TileAt(0.0f, 0.5f, c.state, variant, c.phase);
            ExpectMovedCopy(c.looksLike, CaptureTile(tile), tile, [](FeedbackVertex v) { return v; });
        }
    }
}

TEST_F(TileDrawingTest, TurnsAndVanishingAtMidPhase)
{
    // At p = 0.5 a turn is a quarter-turn (180(1 - p) = 180p = 90) about an
    // axis leaning by q = 0.25 in x, in z or in both, and a vanishing tile
    // has turned a quarter about its diagonal while shrunk by 1 - p or
    // 1 - p/2. Only here does the lean show: at both ends q is 0.
    struct Case {
        int32_t state;
        int variant;
        float angle, ax, ay, az;
        float scaleX = 1.0f, scaleY = 1.0f;
    };
    constexpr float q = 0.25f;
    const Case cases[] = {
        {TILE_OPENING, 0, 90, 0, 1, 0},
        {TILE_OPENING, 1, -90, 0, 1, 0},
        {TILE_OPENING, 2, 90, q, 1, 0},
        {TILE_OPENING, 3, -90, q, 1, 0},
        {TILE_OPENING, 4, 90, 0, 1, q},
        {TILE_OPENING, 5, -90, 0, 1, q},
        {TILE_OPENING, 6, 90, q, 1, q},
        {TILE_OPENING, 7, -90, q, 1, q},
        {TILE_CLOSING, 0, 90, 0, 1, q},
        {TILE_CLOSING, 1, -90, 0, 1, q},
        {TILE_CLOSING, 2, 90, q, 1, 0},
        {TILE_CLOSING, 3, -90, q, 1, 0},
        {TILE_CLOSING, 4, 90, 0, 1, 0},
        {TILE_CLOSING, 5, -90, 0, 1, 0},
        // Turned back while opening: closes about the axis it opened on.
        {TILE_CLOSING, 6, 90, q, 1, q},
        {TILE_CLOSING, 7, -90, q, 1, q},
        {TILE_VANISHING, 0, 90, 1, 1, 1, 0.5f, 0.5f},
        {TILE_VANISHING, 1, 90, 1, 1, 0, 0.5f, 0.5f},
        {TILE_VANISHING, 2, 90, 1, 0, 1, 0.5f, 0.5f},
        {TILE_VANISHING, 3, 90, 0, 1, 1, 0.5f, 0.5f},
        {TILE_VANISHING, 4, 90, 1, 1, 1, 0.75f, 0.5f},
        {TILE_VANISHING, 5, 90, 1, 1, 0, 0.75f, 0.5f},
        {TILE_VANISHING, 6, 90, 1, 0, 1, 0.5f, 0.75f},
        {TILE_VANISHING, 7, 90, 0, 1, 1, 0.5f, 0.75f},
    };
    const std::vector<Triangle> upShape = CaptureTile(TileAt(1.0f, -0.5f, TILE_UP));
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " variant " + std::to_string(c.variant));
        const tagTile tile = TileAt(1.0f, -0.5f, c.state, c.variant, 0.5f);
        ExpectMovedCopy(upShape, CaptureTile(tile), tile, [&](FeedbackVertex v) {
            v = Rotated(v, c.angle, c.ax, c.ay, c.az);
            v.x *= c.scaleX, v.y *= c.scaleY;
            return v;
        });
    }
}

TEST_F(TileDrawingTest, BounceAtItsHeight)
{
    // At p = 0.5 (q = 0.25): variant 0 grows 2.25 times, 1 and 2 twice while
    // turned +90 and -90 degrees; all are lifted 0.75 towards the viewer.
    struct Case {
        int variant;
        float scale, turn;
    };
    const Case cases[] = {{0, 2.25f, 0}, {1, 2.0f, 90}, {2, 2.0f, -90}};
    const tagTile rest = TileAt(0.0f, 0.5f, TILE_UP);
    const std::vector<Triangle> restShape = CaptureTile(rest);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        const tagTile tile = TileAt(0.0f, 0.5f, TILE_BOUNCE, c.variant, 0.5f);
        const std::vector<Triangle> shape = CaptureTile(tile);
        ExpectMovedCopy(restShape, shape, tile, [&](FeedbackVertex v) {
            v = Rotated(v, c.turn, 0, 0, 1);
            v.x *= c.scale, v.y *= c.scale, v.z += 0.75f;
            return v;
        });
        const Extents e = ExtentsOf(shape);
        EXPECT_NEAR(e.maxX - e.minX, 0.88f * c.scale, 1e-3f);
        EXPECT_NEAR(e.maxZ, -6.0f + 0.75f + 0.18f, 1e-3f);
    }
}

TEST_F(TileDrawingTest, VanishingEndsCollapsed)
{
    // At p = 1 every variant has turned half over; 0-3 shrink to a point,
    // 4-5 to a horizontal strip half as wide, 6-7 to a vertical one.
    struct Case {
        int variant;
        bool flatX, flatY;
    };
    const Case cases[] = {{0, true, true},  {1, true, true},  {2, true, true},  {3, true, true},
                          {4, false, true}, {5, false, true}, {6, true, false}, {7, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        const Extents e = ExtentsOf(CaptureTile(TileAt(1.0f, 0.5f, TILE_VANISHING, c.variant, 1.0f)));
        ASSERT_LE(e.minX, e.maxX) << "nothing captured";
        EXPECT_EQ(e.maxX - e.minX < 1e-4f, c.flatX);
        EXPECT_EQ(e.maxY - e.minY < 1e-4f, c.flatY);
        EXPECT_NEAR((e.minX + e.maxX) / 2, 1.0f, 1e-3f);
        EXPECT_NEAR((e.minY + e.maxY) / 2, 0.5f, 1e-3f);
    }
}
