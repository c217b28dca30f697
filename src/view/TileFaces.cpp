// The face pictures: one ten-vertex fan per face of the tileset atlas, all 32
// in a static vertex buffer made once, and the blend that darkens a tile's
// front by the picture's alpha. A frame lays every face in one pass after the
// bodies, so the atlas, the blend and the arrays are set up once a frame.
#define GL_GLEXT_PROTOTYPES 1  // the buffer calls of GL 1.5, exported by libGL
#include "KalventoView.h"

#include "TileShape.h"

#include <GL/gl.h>

#include <array>
#include <cassert>
#include <cstddef>

namespace {

constexpr float kFaceHalf = kTileFaceHalf;    // the picture covers the flat front
constexpr float kFaceZ = kTileHalfThickness;  // the plane of the front face
constexpr float kFaceTexHalfU = 0.059375f;    // 95 percent of half an atlas cell
constexpr float kFaceTexHalfV = 0.11875f;
constexpr int kFanVertices = 10;

/// The fan of a face: position and texture offset, both as multiples of the
/// half-extents, counter-clockwise seen from the front. Its positions are
/// those of the body's front fan, so the picture meets that face's depth.
struct FanCorner {
    float x, y;
};
constexpr FanCorner kFaceFan[kFanVertices] = {
    {0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0},
};

/// One vertex as the buffer holds it.
struct FaceVertex {
    GLfloat s, t;     // atlas coordinate
    GLfloat x, y, z;  // tile-local position
};
using FaceFans = std::array<FaceVertex, kFaceCount * kFanVertices>;

/// Face k's fan at [k * kFanVertices]: the values a fan sent vertex by vertex
/// would carry, formed by the same float expressions.
FaceFans MakeFaceFans()
{
    FaceFans fans{};
    for (int face = 0; face < kFaceCount; ++face) {
        const float u = KalventoView::texCoord[face][0];
        const float v = KalventoView::texCoord[face][1];
        for (int k = 0; k < kFanVertices; ++k) {
            const FanCorner& corner = kFaceFan[k];
            fans[face * kFanVertices + k] = {u + corner.x * kFaceTexHalfU, v + corner.y * kFaceTexHalfV,
                                             corner.x * kFaceHalf, corner.y * kFaceHalf, kFaceZ};
        }
    }
    return fans;
}

}  // namespace

void KalventoView::MakeFaceBuffer()
{
    assert(GLLockHeld());
    if (faceBuffer != 0)
        return;
    static const FaceFans fans = MakeFaceFans();
    glGenBuffers(1, &faceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, faceBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof fans, fans.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void KalventoView::BeginFaces()
{
    assert(GLLockHeld());
    // --- Colour, normal and atlas shared by every face ---
    glColor3f(0.0f, 0.0f, 0.0f);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, texNames[2]);

    // --- The atlas is black with the picture in alpha: the blend multiplies
    // the body's front by the picture's alpha. It would leave alpha * alpha
    // in the frame's own alpha where the picture is dark, and a compositor
    // that blends the window by that alpha (any Wayland one) would show the
    // ink see-through; only colour is written, so the frame stays opaque ---
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

    // --- The fans, from the buffer ---
    glBindBuffer(GL_ARRAY_BUFFER, faceBuffer);
    glTexCoordPointer(2, GL_FLOAT, sizeof(FaceVertex), reinterpret_cast<const void*>(offsetof(FaceVertex, s)));
    glVertexPointer(3, GL_FLOAT, sizeof(FaceVertex), reinterpret_cast<const void*>(offsetof(FaceVertex, x)));
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
}

void KalventoView::DrawFaceFan(int index)
{
    assert(GLLockHeld());
    // A board being dealt may still hold -1; such a tile shows no picture.
    if (index < 0 || index >= kFaceCount)
        return;
    glDrawArrays(GL_TRIANGLE_FAN, index * kFanVertices, kFanVertices);
}

void KalventoView::EndFaces()
{
    assert(GLLockHeld());
    // Display lists and immediate-mode drawing expect no arrays, no blend and
    // every channel written.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_BLEND);
}

void KalventoView::DrawTileFace(int index)
{
    assert(GLLockHeld());
    BeginFaces();
    DrawFaceFan(index);
    EndFaces();
}
