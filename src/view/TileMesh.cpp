// DrawTileBack: the tile body, a 0.88 by 0.88 slab 0.36 thick with bevelled,
// rounded rims, covered all over by the tile-back picture; InitDisplay compiles
// it into the tile list, its primitives alone into the bare body list, and the
// same 64 triangles as plain GL_TRIANGLES into the selection pass's list.
// Closed: 34 vertices, all triangles wound outwards.
#include "KalventoView.h"
#include "TileShape.h"

#include <GL/gl.h>

#include <array>
#include <cassert>
#include <iterator>

namespace {

constexpr GLfloat kFace = kTileFaceHalf;
constexpr GLfloat kRim = kTileRimHalf;
constexpr GLfloat kRound = 0.419497f;  // 45-degree point of a rounded corner
constexpr GLfloat kDepth = kTileHalfThickness;

// Texture coordinate T of each x or y; the negative side is 1 - T(+), formed
// in single precision like the positive values themselves.
constexpr GLfloat kTexMid = 0.5f;
constexpr GLfloat kTexFace = 0.7f;
constexpr GLfloat kTexRound = 0.77071f;
constexpr GLfloat kTexRim = 0.8f;
constexpr GLfloat kTexFaceNeg = 1.0f - kTexFace;
constexpr GLfloat kTexRoundNeg = 1.0f - kTexRound;
constexpr GLfloat kTexRimNeg = 1.0f - kTexRim;

struct MeshVertex {
    GLfloat normal[3];
    GLfloat texCoord[2];
    GLfloat position[3];
};

// Vertex names. F = +z face, B = -z face, R = rim at z = 0, M = middle of a
// rounded corner. Face grid: L/C/R for x = -0.37, 0, 0.37 and B/M/T for
// y = -0.37, 0, 0.37. Side rims R_Lx/R_Rx sit at x = -+0.44, R_Bx/R_Tx at
// y = -+0.44. A back-face vertex is its front twin plus kBackOffset.
// clang-format off
enum : unsigned char {
    F_LB, F_CB, F_RB, F_LM, F_CM, F_RM, F_LT, F_CT, F_RT,
    B_LB, B_CB, B_RB, B_LM, B_CM, B_RM, B_LT, B_CT, B_RT,
    R_LB, R_LM, R_LT, R_RB, R_RM, R_RT,
    R_BL, R_BC, R_BR, R_TL, R_TC, R_TR,
    M_LB, M_RB, M_LT, M_RT,
    kVertexCount
};
// clang-format on
constexpr int kBackOffset = B_LB - F_LB;

// Each position always carries the same normal and texture coordinate. The
// corner normals are deliberately (+-1, +-1, 0), not unit length.
constexpr MeshVertex kVertices[kVertexCount] = {
    // +z face grid
    {{0, 0, 1}, {kTexFaceNeg, kTexFaceNeg}, {-kFace, -kFace, kDepth}},
    {{0, 0, 1}, {kTexMid, kTexFaceNeg}, {0, -kFace, kDepth}},
    {{0, 0, 1}, {kTexFace, kTexFaceNeg}, {kFace, -kFace, kDepth}},
    {{0, 0, 1}, {kTexFaceNeg, kTexMid}, {-kFace, 0, kDepth}},
    {{0, 0, 1}, {kTexMid, kTexMid}, {0, 0, kDepth}},
    {{0, 0, 1}, {kTexFace, kTexMid}, {kFace, 0, kDepth}},
    {{0, 0, 1}, {kTexFaceNeg, kTexFace}, {-kFace, kFace, kDepth}},
    {{0, 0, 1}, {kTexMid, kTexFace}, {0, kFace, kDepth}},
    {{0, 0, 1}, {kTexFace, kTexFace}, {kFace, kFace, kDepth}},
    // -z face grid
    {{0, 0, -1}, {kTexFaceNeg, kTexFaceNeg}, {-kFace, -kFace, -kDepth}},
    {{0, 0, -1}, {kTexMid, kTexFaceNeg}, {0, -kFace, -kDepth}},
    {{0, 0, -1}, {kTexFace, kTexFaceNeg}, {kFace, -kFace, -kDepth}},
    {{0, 0, -1}, {kTexFaceNeg, kTexMid}, {-kFace, 0, -kDepth}},
    {{0, 0, -1}, {kTexMid, kTexMid}, {0, 0, -kDepth}},
    {{0, 0, -1}, {kTexFace, kTexMid}, {kFace, 0, -kDepth}},
    {{0, 0, -1}, {kTexFaceNeg, kTexFace}, {-kFace, kFace, -kDepth}},
    {{0, 0, -1}, {kTexMid, kTexFace}, {0, kFace, -kDepth}},
    {{0, 0, -1}, {kTexFace, kTexFace}, {kFace, kFace, -kDepth}},
    // rim, left and right sides
    {{-1, 0, 0}, {kTexRimNeg, kTexFaceNeg}, {-kRim, -kFace, 0}},
    {{-1, 0, 0}, {kTexRimNeg, kTexMid}, {-kRim, 0, 0}},
    {{-1, 0, 0}, {kTexRimNeg, kTexFace}, {-kRim, kFace, 0}},
    {{1, 0, 0}, {kTexRim, kTexFaceNeg}, {kRim, -kFace, 0}},
    {{1, 0, 0}, {kTexRim, kTexMid}, {kRim, 0, 0}},
    {{1, 0, 0}, {kTexRim, kTexFace}, {kRim, kFace, 0}},
    // rim, bottom and top sides
    {{0, -1, 0}, {kTexFaceNeg, kTexRimNeg}, {-kFace, -kRim, 0}},
    {{0, -1, 0}, {kTexMid, kTexRimNeg}, {0, -kRim, 0}},
    {{0, -1, 0}, {kTexFace, kTexRimNeg}, {kFace, -kRim, 0}},
    {{0, 1, 0}, {kTexFaceNeg, kTexRim}, {-kFace, kRim, 0}},
    {{0, 1, 0}, {kTexMid, kTexRim}, {0, kRim, 0}},
    {{0, 1, 0}, {kTexFace, kTexRim}, {kFace, kRim, 0}},
    // rim, middles of the rounded corners
    {{-1, -1, 0}, {kTexRoundNeg, kTexRoundNeg}, {-kRound, -kRound, 0}},
    {{1, -1, 0}, {kTexRound, kTexRoundNeg}, {kRound, -kRound, 0}},
    {{-1, 1, 0}, {kTexRoundNeg, kTexRound}, {-kRound, kRound, 0}},
    {{1, 1, 0}, {kTexRound, kTexRound}, {kRound, kRound, 0}},
};

// The eight side segments of the outline, counter-clockwise from the top
// right as seen from +z: face-edge ends P1, P2 (front names) and the rim
// points R1, R2 straight outwards of them.
struct BevelSegment {
    unsigned char p1, p2, r1, r2;
};
constexpr BevelSegment kBevelSegments[8] = {
    {F_RT, F_CT, R_TR, R_TC},  // top, right half
    {F_CT, F_LT, R_TC, R_TL},  // top, left half
    {F_LT, F_LM, R_LT, R_LM},  // left, upper half
    {F_LM, F_LB, R_LM, R_LB},  // left, lower half
    {F_LB, F_CB, R_BL, R_BC},  // bottom, left half
    {F_CB, F_RB, R_BC, R_BR},  // bottom, right half
    {F_RB, F_RM, R_RB, R_RM},  // right, lower half
    {F_RM, F_RT, R_RM, R_RT},  // right, upper half
};

constexpr unsigned char kBackFan[10] = {B_CM, B_LM, B_LT, B_CT, B_RT, B_RM, B_RB, B_CB, B_LB, B_LM};
constexpr unsigned char kFrontFan[10] = {F_CM, F_RM, F_RT, F_CT, F_LT, F_LM, F_LB, F_CB, F_RB, F_RM};

// The rounded corners, top-right, top-left, bottom-right, bottom-left: front
// corner, middle rim point M and its two side rim points R1, R2 taken
// counter-clockwise as seen from +z.
struct RoundedCorner {
    unsigned char face, middle, r1, r2;
};
constexpr RoundedCorner kCorners[4] = {
    {F_RT, M_RT, R_RT, R_TR},
    {F_LT, M_LT, R_TL, R_LT},
    {F_RB, M_RB, R_BR, R_RB},
    {F_LB, M_LB, R_LB, R_BL},
};

void EmitVertex(int name)
{
    const MeshVertex& vertex = kVertices[name];
    glNormal3fv(vertex.normal);
    glTexCoord2fv(vertex.texCoord);
    glVertex3fv(vertex.position);
}

void EmitTriangle(int a, int b, int c)
{
    EmitVertex(a);
    EmitVertex(b);
    EmitVertex(c);
}

using Quad = std::array<int, 4>;

/// The bevel quad of a segment on the +z face, or on the -z face.
Quad FrontBevel(const BevelSegment& segment)
{
    return {segment.p1, segment.r1, segment.r2, segment.p2};
}
Quad BackBevel(const BevelSegment& segment)
{
    return {segment.r1, segment.p1 + kBackOffset, segment.p2 + kBackOffset, segment.r2};
}

void EmitQuad(const Quad& quad)
{
    for (int name : quad)
        EmitVertex(name);
}

// The same quad as two triangles of the same winding.
void EmitQuadAsTriangles(const Quad& quad)
{
    EmitTriangle(quad[0], quad[1], quad[2]);
    EmitTriangle(quad[0], quad[2], quad[3]);
}

void EmitFan(const unsigned char (&fan)[10])
{
    glBegin(GL_TRIANGLE_FAN);
    for (unsigned char name : fan)
        EmitVertex(name);
    glEnd();
}

void EmitFanAsTriangles(const unsigned char (&fan)[10])
{
    for (size_t k = 1; k + 1 < std::size(fan); ++k)
        EmitTriangle(fan[0], fan[k], fan[k + 1]);
}

// Inside a GL_TRIANGLES primitive.
void EmitCornerTriangles()
{
    for (const RoundedCorner& corner : kCorners) {
        const int back = corner.face + kBackOffset;
        EmitTriangle(corner.face, corner.r1, corner.middle);
        EmitTriangle(corner.face, corner.middle, corner.r2);
        EmitTriangle(back, corner.r2, corner.middle);
        EmitTriangle(back, corner.middle, corner.r1);
    }
}

}  // namespace

void KalventoView::DrawTileBack()
{
    assert(GLLockHeld());
    glColor3f(1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, texNames[0]);
    DrawTileBody();
}

void KalventoView::DrawTileBody()
{
    assert(GLLockHeld());

    // --- Bevels: the +z ones, then the -z ones ---
    glBegin(GL_QUADS);
    for (const BevelSegment& segment : kBevelSegments)
        EmitQuad(FrontBevel(segment));
    for (const BevelSegment& segment : kBevelSegments)
        EmitQuad(BackBevel(segment));
    glEnd();

    // --- Faces: -z, then +z ---
    EmitFan(kBackFan);
    EmitFan(kFrontFan);

    // --- Rounded corners ---
    glBegin(GL_TRIANGLES);
    EmitCornerTriangles();
    glEnd();
}

void KalventoView::DrawTileBodyTriangles()
{
    assert(GLLockHeld());
    glBegin(GL_TRIANGLES);
    for (const BevelSegment& segment : kBevelSegments)
        EmitQuadAsTriangles(FrontBevel(segment));
    for (const BevelSegment& segment : kBevelSegments)
        EmitQuadAsTriangles(BackBevel(segment));
    EmitFanAsTriangles(kBackFan);
    EmitFanAsTriangles(kFrontFan);
    EmitCornerTriangles();
    glEnd();
}
