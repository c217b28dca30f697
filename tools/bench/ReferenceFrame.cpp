// ReferenceFrame: the display set-up, the tile body list and one frame of any
// board, in the order the game first issued them. Kept deliberately plain
// (one pass, every animation spelt out, no abstractions in the way) so that
// it is the cheapest honest way to send these calls to the driver, and easy
// to check against the description of the frame.
#include "ReferenceFrame.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFaceZ = 0.18f;     // the two flat faces
constexpr float kFaceEdge = 0.37f;  // face square half-width
constexpr float kRimEdge = 0.44f;   // widest outline
constexpr float kRimCorner = 0.419497f;
constexpr float kTileDepth = -6.0f;  // tile centres in eye coordinates
constexpr float kSheetDepth = -8.0f;

// Tile states, numbered as the game's.
enum : int { kGone = 0, kDown = 1, kUp = 2, kOpening = 3, kClosing = 4, kBounce = 5, kVanishing = 6 };

// Texture coordinate of a mesh coordinate; negatives mirror in single precision.
float MeshTex(float c)
{
    const float a = std::fabs(c);
    const float t = a > 0.43f ? 0.8f : a > 0.4f ? 0.77071f : a > 0.3f ? 0.7f : 0.5f;
    return c < 0.0f ? 1.0f - t : t;
}

void Vertex(float nx, float ny, float nz, float x, float y, float z)
{
    glNormal3f(nx, ny, nz);
    glTexCoord2f(MeshTex(x), MeshTex(y));
    glVertex3f(x, y, z);
}

float Sign(float v)
{
    return v < 0.0f ? -1.0f : 1.0f;
}

void FrontVertex(float x, float y)
{
    Vertex(0, 0, 1, x, y, kFaceZ);
}
void BackVertex(float x, float y)
{
    Vertex(0, 0, -1, x, y, -kFaceZ);
}

// A rim point faces outwards along every axis on which it reaches past the face.
void RimVertex(float x, float y)
{
    const float nx = std::fabs(x) > 0.4f ? Sign(x) : 0.0f;
    const float ny = std::fabs(y) > 0.4f ? Sign(y) : 0.0f;
    Vertex(nx, ny, 0, x, y, 0);
}

// The eight side segments, counter-clockwise from the top-right corner:
// face edge ends P1, P2 and the rim points R1, R2 straight outwards of them.
struct Segment {
    float p1x, p1y, p2x, p2y, r1x, r1y, r2x, r2y;
};
constexpr float E = kFaceEdge, W = kRimEdge;
// clang-format off
constexpr Segment kSegments[8] = {
    {E, E, 0, E, E, W, 0, W},      {0, E, -E, E, 0, W, -E, W},
    {-E, E, -E, 0, -W, E, -W, 0},  {-E, 0, -E, -E, -W, 0, -W, -E},
    {-E, -E, 0, -E, -E, -W, 0, -W}, {0, -E, E, -E, 0, -W, E, -W},
    {E, -E, E, 0, W, -E, W, 0},    {E, 0, E, E, W, 0, W, E},
};
// clang-format on

// Fan rims of the two faces, after the centre vertex.
constexpr float kBackFan[9][2] = {{-E, 0}, {-E, E}, {0, E}, {E, E}, {E, 0}, {E, -E}, {0, -E}, {-E, -E}, {-E, 0}};
constexpr float kFrontFan[9][2] = {{E, 0}, {E, E}, {0, E}, {-E, E}, {-E, 0}, {-E, -E}, {0, -E}, {E, -E}, {E, 0}};

// Rounded corners: signs, and whether R1 is the side point with x = +-0.44.
struct Corner {
    float sx, sy;
    bool firstOnXSide;
};
constexpr Corner kCorners[4] = {{1, 1, true}, {-1, 1, false}, {1, -1, false}, {-1, -1, true}};

// The face picture's fan: positions and texture offsets in half-extents.
constexpr float kFaceFan[10][2] = {{0, 0},  {1, 0},   {1, 1},  {0, 1},  {-1, 1},
                                   {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
constexpr float kFaceDu = 0.059375f;
constexpr float kFaceDv = 0.11875f;

struct LightValues {
    GLenum light;
    float ambient[4], diffuse[4], specular[4], position[4];
    float cutoff;  // 0 for the room light, which is no spot
};
constexpr LightValues kPlainRoom = {GL_LIGHT0,    {0.9f, 0.9f, 0.9f, 1}, {0.9f, 0.9f, 0.9f, 1},
                                    {0, 0, 0, 1}, {0, 0, 1, 0},          0};
constexpr LightValues kSpotRoom = {GL_LIGHT0,    {0.6f, 0.6f, 0.6f, 1}, {0.6f, 0.6f, 0.6f, 1},
                                   {0, 0, 0, 1}, {0, 0, 1, 0},          0};
constexpr LightValues kSpots[2] = {
    {GL_LIGHT1, {0, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 0.8f, 1}, {0, 0, 1, 1}, 6},
    {GL_LIGHT2, {0, 0, 0, 1}, {0, 0, 0, 1}, {0.15f, 0.15f, 0.15f, 1}, {0, 0, 1, 1}, 11},
};

void ApplyLight(const LightValues& v)
{
    glLightfv(v.light, GL_AMBIENT, v.ambient);
    glLightfv(v.light, GL_DIFFUSE, v.diffuse);
    glLightfv(v.light, GL_SPECULAR, v.specular);
    glLightfv(v.light, GL_POSITION, v.position);
    if (v.cutoff > 0) {
        const float direction[3] = {0, 0, -6};
        glLightf(v.light, GL_SPOT_CUTOFF, v.cutoff);
        glLightfv(v.light, GL_SPOT_DIRECTION, direction);
    }
    glEnable(v.light);
}

void Upload(GLuint name, GLint components, int width, int height, GLenum format, const uint8_t* pixels)
{
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, components, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace

ReferenceFrame::ReferenceFrame()
{
    glGenTextures(3, textures);
}

ReferenceFrame::~ReferenceFrame()
{
    if (tileList)
        glDeleteLists(tileList, 1);
    glDeleteTextures(3, textures);
}

void ReferenceFrame::InitDisplay(int width, int height, int boardColumns, int boardRows, bool spotlight,
                                 const ReferencePictures& pictures)
{
    columns = boardColumns;
    rows = boardRows;
    board.assign(static_cast<size_t>(columns * rows), Tile{});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            board[r * columns + c] = {c - 0.5f * columns + 0.5f, r - 0.5f * rows + 0.5f, kDown, 0, 0,
                                      (r * columns + c) % 32};
    waves = false;
    cursor.reset();

    glViewport(0, 0, width, height);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-columns / 2.0, columns / 2.0, -rows / 2.0, rows / 2.0, 4.9f, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glEnable(GL_DEPTH_TEST);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    const float specular[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 1.0f);
    SetLights(spotlight);
    glEnable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);

    UploadTextures(pictures);
    CompileTileBody();
}

void ReferenceFrame::SetLights(bool spotlight)
{
    ApplyLight(spotlight ? kSpotRoom : kPlainRoom);
    glEnable(GL_LIGHTING);
    if (spotlight) {
        ApplyLight(kSpots[0]);
        ApplyLight(kSpots[1]);
    } else {
        glDisable(GL_LIGHT1);
        glDisable(GL_LIGHT2);
    }
}

void ReferenceFrame::UploadTextures(const ReferencePictures& pictures)
{
    Upload(textures[2], 4, 512, 256, GL_RGBA, pictures.tileset);
    Upload(textures[0], 3, 128, 128, GL_RGB, pictures.tileBack);
    Upload(textures[1], 3, 256, 256, GL_RGB, pictures.background);
}

// The tile body exactly as the game's mesh: 16 bevel quads, the two face
// fans and 16 corner triangles, 132 vertices with normal and texcoord each.
void ReferenceFrame::CompileTileBody()
{
    if (tileList)
        glDeleteLists(tileList, 1);
    tileList = glGenLists(1);
    glNewList(tileList, GL_COMPILE);
    glColor3f(1, 1, 1);
    glBindTexture(GL_TEXTURE_2D, textures[0]);

    glBegin(GL_QUADS);
    for (const Segment& s : kSegments) {
        FrontVertex(s.p1x, s.p1y);
        RimVertex(s.r1x, s.r1y);
        RimVertex(s.r2x, s.r2y);
        FrontVertex(s.p2x, s.p2y);
    }
    for (const Segment& s : kSegments) {
        RimVertex(s.r1x, s.r1y);
        BackVertex(s.p1x, s.p1y);
        BackVertex(s.p2x, s.p2y);
        RimVertex(s.r2x, s.r2y);
    }
    glEnd();

    glBegin(GL_TRIANGLE_FAN);
    BackVertex(0, 0);
    for (const auto& p : kBackFan)
        BackVertex(p[0], p[1]);
    glEnd();
    glBegin(GL_TRIANGLE_FAN);
    FrontVertex(0, 0);
    for (const auto& p : kFrontFan)
        FrontVertex(p[0], p[1]);
    glEnd();

    glBegin(GL_TRIANGLES);
    for (const Corner& k : kCorners) {
        const float fx = E * k.sx, fy = E * k.sy;
        const float mx = kRimCorner * k.sx, my = kRimCorner * k.sy;
        const float xSideX = W * k.sx, xSideY = E * k.sy;  // the point on the x = +-0.44 side
        const float ySideX = E * k.sx, ySideY = W * k.sy;  // the point on the y = +-0.44 side
        const float r1x = k.firstOnXSide ? xSideX : ySideX, r1y = k.firstOnXSide ? xSideY : ySideY;
        const float r2x = k.firstOnXSide ? ySideX : xSideX, r2y = k.firstOnXSide ? ySideY : xSideY;
        FrontVertex(fx, fy);
        RimVertex(r1x, r1y);
        RimVertex(mx, my);
        FrontVertex(fx, fy);
        RimVertex(mx, my);
        RimVertex(r2x, r2y);
        BackVertex(fx, fy);
        RimVertex(r2x, r2y);
        RimVertex(mx, my);
        BackVertex(fx, fy);
        RimVertex(mx, my);
        RimVertex(r1x, r1y);
    }
    glEnd();
    glEndList();
}

void ReferenceFrame::SetWaves(const float* displacements)
{
    waves = displacements != nullptr;
    for (size_t i = 0; i < board.size(); ++i) {
        board[i].xWave = waves ? displacements[2 * i] : 0.0f;
        board[i].yWave = waves ? displacements[2 * i + 1] : 0.0f;
    }
}

void ReferenceFrame::Draw(float pointerX, float pointerY)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    AimSpots(pointerX, pointerY);
    for (const Tile& tile : board)  // row-major, bottom row first
        DrawTile(tile);
    DrawBackground();
    if (cursor)
        DrawOutline();
    glFlush();
}

void ReferenceFrame::AimSpots(float pointerX, float pointerY)
{
    float spot[3] = {0, 0, -6};
    if (cursor) {
        spot[0] = At(cursor->first, cursor->second).x;
        spot[1] = At(cursor->first, cursor->second).y;
    } else if (viewport[2] > 0 && viewport[3] > 0) {
        const float width = static_cast<float>(viewport[2]), height = static_cast<float>(viewport[3]);
        spot[0] = (pointerX / width - 0.5f) * columns;
        spot[1] = ((height - pointerY) / height - 0.5f) * rows;
    }
    glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, spot);
    glLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, spot);
}

// One tile: placement, wave tilt for tiles at rest, the state's animation,
// body, face. Every animation is its row of the table, written out.
void ReferenceFrame::DrawTile(const Tile& tile)
{
    if (tile.state == kGone)
        return;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(tile.x, tile.y, kTileDepth);
    if (waves && (tile.state == kDown || tile.state == kUp)) {
        const float m = std::sqrt(tile.xWave * tile.xWave + tile.yWave * tile.yWave);
        glRotatef(std::min(40.0f * m, 90.0f), tile.yWave, tile.xWave, 0);
        glTranslatef(0.12f * tile.xWave, 0.12f * tile.yWave, 0);
    }

    const float p = tile.phase, q = p * (1 - p);
    const int v = tile.variant;
    const float sense = v % 2 ? -1.0f : 1.0f;  // odd variants turn the other way
    switch (tile.state) {
    case kDown:
        glRotatef(180, 0, 1, 0);
        break;
    case kOpening: {
        const float angle = sense * 180 * (1 - p);
        if (v == 0 || v == 1)
            glRotatef(angle, 0, 1, 0);
        if (v == 2 || v == 3)
            glRotatef(angle, q, 1, 0);
        if (v == 4 || v == 5)
            glRotatef(angle, 0, 1, q);
        if (v == 6 || v == 7)
            glRotatef(angle, q, 1, q);
        break;
    }
    case kClosing: {
        const float angle = sense * 180 * p;
        if (v == 0 || v == 1)
            glRotatef(angle, 0, 1, q);
        if (v == 2 || v == 3)
            glRotatef(angle, q, 1, 0);
        if (v == 4 || v == 5)
            glRotatef(angle, 0, 1, 0);
        if (v == 6 || v == 7)
            glRotatef(angle, q, 1, q);  // turned back while opening
        break;
    }
    case kBounce:
        if (v == 0) {
            glScalef(1 + 5 * q, 1 + 5 * q, 1);
            glTranslatef(0, 0, 3 * q);
        } else if (v == 1 || v == 2) {
            glScalef(1 + 4 * q, 1 + 4 * q, 1);
            glTranslatef(0, 0, 3 * q);
            glRotatef((v == 1 ? 90 : -90) * (4 * q), 0, 0, 1);
        }
        break;
    case kVanishing: {
        if (v < 0 || v > 7)
            break;
        const float sx = v == 4 || v == 5 ? 1 - p / 2 : 1 - p;
        const float sy = v == 6 || v == 7 ? 1 - p / 2 : 1 - p;
        static constexpr float kAxes[4][3] = {{1, 1, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
        glScalef(sx, sy, 1);
        glRotatef(180 * p, kAxes[v % 4][0], kAxes[v % 4][1], kAxes[v % 4][2]);
        break;
    }
    default:  // face up: no transform
        break;
    }
    glCallList(tileList);
    DrawFace(tile.face);
}

void ReferenceFrame::DrawFace(int face)
{
    if (face < 0 || face > 31)
        return;
    const float u = 0.125f * (face % 8) + 0.0625f;
    const float v = 0.25f * (face / 8) + 0.125f;
    glColor3f(0, 0, 0);
    glNormal3f(0, 0, 1);
    glBindTexture(GL_TEXTURE_2D, textures[2]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);  // the frame's alpha stays opaque
    glBegin(GL_TRIANGLE_FAN);
    for (const auto& k : kFaceFan) {
        glTexCoord2f(u + k[0] * kFaceDu, v + k[1] * kFaceDv);
        glVertex3f(k[0] * kFaceEdge, k[1] * kFaceEdge, kFaceZ);
    }
    glEnd();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_BLEND);
}

// The sheet under the board: (rows + 2) x (columns + 2) lattice points, two
// triangles per cell; inner points follow the waves, the outline never moves.
void ReferenceFrame::DrawBackground()
{
    auto point = [this](int r, int c) {
        float x = c - 0.5f * columns + 0.5f;
        float y = r - 0.5f * rows + 0.5f;
        if (waves && r >= 0 && r < rows && c >= 0 && c < columns) {
            if (c >= 1 && c <= columns - 2)
                x += 0.3f * At(c, r).xWave;
            if (r >= 1 && r <= rows - 2)
                y += 0.3f * At(c, r).yWave;
        }
        glTexCoord2f(float(c + 1) / (columns + 2), float(r + 1) / (rows + 2));
        glVertex3f(x, y, 0);
    };

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glNormal3f(0, 0, 1);
    glTranslatef(0, 0, kSheetDepth);
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    glBegin(GL_TRIANGLES);
    for (int r = -1; r < rows; ++r)
        for (int c = -1; c < columns; ++c) {
            point(r, c);
            point(r, c + 1);
            point(r + 1, c + 1);
            point(r, c);
            point(r + 1, c + 1);
            point(r + 1, c);
        }
    glEnd();
    glLoadIdentity();
}

// The keyboard cursor's outline: a dark and a bright square, two pixels wide,
// unlit and over everything, in the gap around the cell's tile.
void ReferenceFrame::DrawOutline()
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glLineWidth(2.0f);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const Tile& cell = At(cursor->first, cursor->second);
    glTranslatef(cell.x, cell.y, -5.5f);
    const struct {
        float half;
        float colour[3];
    } squares[2] = {{0.49f, {0.08f, 0.05f, 0.0f}}, {0.46f, {1.0f, 0.82f, 0.1f}}};
    for (const auto& square : squares) {
        glColor3fv(square.colour);
        glBegin(GL_LINE_LOOP);
        glVertex3f(-square.half, -square.half, 0);
        glVertex3f(square.half, -square.half, 0);
        glVertex3f(square.half, square.half, 0);
        glVertex3f(-square.half, square.half, 0);
        glEnd();
    }
    glPopMatrix();
    glPopAttrib();
}
