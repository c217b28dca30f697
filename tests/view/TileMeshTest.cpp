// The tile body as GL receives it: a closed, convex, outward-wound surface
// with the stated extents and tile-back texture mapping.
#include "ViewFixture.h"

#include <GL/gl.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace {

using MeshTest = ViewTest;

// T(x) of the mesh: coordinate -> texture coordinate.
const std::pair<float, float> kTextureOf[] = {
    {-0.44f, 0.2f}, {-0.419497f, 0.22929f}, {-0.37f, 0.3f}, {0.0f, 0.5f},
    {0.37f, 0.7f},  {0.419497f, 0.77071f},  {0.44f, 0.8f},
};

float ExpectedTexture(float coordinate)
{
    for (const auto& [at, texture] : kTextureOf)
        if (std::fabs(coordinate - at) < 1e-4f)
            return texture;
    ADD_FAILURE() << "vertex at unexpected coordinate " << coordinate;
    return -1.0f;
}

std::vector<Triangle> CaptureBody(MeshTest& test)
{
    return test.Capture([&] {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        test.view->DrawTileBack();
    });
}

// Vertices are identified by position rounded to a 1e-3 grid; the mesh's
// distinct positions are at least 0.02 apart.
using Key = std::array<long, 3>;
Key KeyOf(const FeedbackVertex& v)
{
    return {std::lround(v.x * 1000), std::lround(v.y * 1000), std::lround(v.z * 1000)};
}

}  // namespace

TEST_F(MeshTest, IsAClosedSurfaceWoundOutwards)
{
    const std::vector<Triangle> triangles = CaptureBody(*this);
    ASSERT_EQ(triangles.size(), 64u);

    std::set<Key> vertices;
    std::map<std::pair<Key, Key>, int> directedEdges;
    for (const Triangle& triangle : triangles) {
        for (int k = 0; k < 3; ++k) {
            vertices.insert(KeyOf(triangle[k]));
            ++directedEdges[{KeyOf(triangle[k]), KeyOf(triangle[(k + 1) % 3])}];
        }
        // The tile is convex, so an outward triangle's normal points away
        // from the centre.
        const FeedbackVertex &a = triangle[0], &b = triangle[1], &c = triangle[2];
        const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const float cx = (a.x + b.x + c.x) / 3, cy = (a.y + b.y + c.y) / 3, cz = (a.z + b.z + c.z) / 3;
        EXPECT_GT(nx * cx + ny * cy + nz * cz, 0.0f) << "inward triangle at " << cx << ", " << cy << ", " << cz;
    }

    // Every edge is used once in each direction: no gap, no fold.
    for (const auto& [edge, count] : directedEdges) {
        EXPECT_EQ(count, 1);
        const auto reverse = directedEdges.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != directedEdges.end() && reverse->second == 1);
    }
    const long edges = static_cast<long>(directedEdges.size()) / 2;
    EXPECT_EQ(vertices.size(), 34u);
    EXPECT_EQ(edges, 96);
    EXPECT_EQ(static_cast<long>(vertices.size()) - edges + static_cast<long>(triangles.size()), 2);
}

TEST_F(MeshTest, ExtentsAndTextureMapping)
{
    float minX = 1, maxX = -1, minY = 1, maxY = -1, minZ = 1, maxZ = -1;
    for (const Triangle& triangle : CaptureBody(*this)) {
        for (const FeedbackVertex& v : triangle) {
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
            minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
            // (s, t) = (T(x), T(y)) on both faces, all within 0.2..0.8.
            EXPECT_NEAR(v.s, ExpectedTexture(v.x), 1e-6f) << v.x << ", " << v.y << ", " << v.z;
            EXPECT_NEAR(v.t, ExpectedTexture(v.y), 1e-6f) << v.x << ", " << v.y << ", " << v.z;
        }
    }
    EXPECT_NEAR(minX, -0.44f, 1e-4f);
    EXPECT_NEAR(maxX, 0.44f, 1e-4f);
    EXPECT_NEAR(minY, -0.44f, 1e-4f);
    EXPECT_NEAR(maxY, 0.44f, 1e-4f);
    EXPECT_NEAR(minZ, -0.18f, 1e-4f);
    EXPECT_NEAR(maxZ, 0.18f, 1e-4f);
}
