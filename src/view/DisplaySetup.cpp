// InitDisplay: the fixed-function state for the current view size, board size
// and lighting option — viewport, projection, depth, material, lights,
// culling and the two picture textures — and a fresh display list of the tile
// body in place of the last one. The selection pass's body list is made once,
// and one selection out of sight readies Mesa's selection pipeline. Each call
// sets all of it again, so it is safe after any change of those.
#include "KalventoView.h"

#include "GLLockGuard.h"
#include "PictureFile.h"

#include <GL/gl.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <mutex>
#include <span>

namespace {

/// One glLightfv call: a parameter and up to four values (the spot cutoff
/// uses one, the spot direction three).
struct LightParameter {
    GLenum name;
    GLfloat value[4];
};

/// The room light, a directional light from the viewer.
constexpr LightParameter kRoomLightPlain[] = {
    {GL_AMBIENT, {0.9f, 0.9f, 0.9f, 1.0f}},
    {GL_DIFFUSE, {0.9f, 0.9f, 0.9f, 1.0f}},
    {GL_SPECULAR, {0.0f, 0.0f, 0.0f, 1.0f}},
    {GL_POSITION, {0.0f, 0.0f, 1.0f, 0.0f}},
};

/// The room light dimmed for the Spotlight option.
constexpr LightParameter kRoomLightDimmed[] = {
    {GL_AMBIENT, {0.6f, 0.6f, 0.6f, 1.0f}},
    {GL_DIFFUSE, {0.6f, 0.6f, 0.6f, 1.0f}},
    {GL_SPECULAR, {0.0f, 0.0f, 0.0f, 1.0f}},
    {GL_POSITION, {0.0f, 0.0f, 1.0f, 0.0f}},
};

/// GL_LIGHT1: the narrow, slightly yellow highlight. Specular only; the
/// direction is aimed at the pointer every frame.
constexpr LightParameter kSpotHighlight[] = {
    {GL_AMBIENT, {0.0f, 0.0f, 0.0f, 1.0f}},
    {GL_DIFFUSE, {0.0f, 0.0f, 0.0f, 1.0f}},
    {GL_SPECULAR, {1.0f, 1.0f, 0.8f, 1.0f}},
    {GL_POSITION, {0.0f, 0.0f, 1.0f, 1.0f}},
    {GL_SPOT_CUTOFF, {6.0f}},
    {GL_SPOT_DIRECTION, {0.0f, 0.0f, -6.0f}},
};

/// GL_LIGHT2: the faint grey halo around the highlight.
constexpr LightParameter kSpotHalo[] = {
    {GL_AMBIENT, {0.0f, 0.0f, 0.0f, 1.0f}},
    {GL_DIFFUSE, {0.0f, 0.0f, 0.0f, 1.0f}},
    {GL_SPECULAR, {0.15f, 0.15f, 0.15f, 1.0f}},
    {GL_POSITION, {0.0f, 0.0f, 1.0f, 1.0f}},
    {GL_SPOT_CUTOFF, {11.0f}},
    {GL_SPOT_DIRECTION, {0.0f, 0.0f, -6.0f}},
};

constexpr GLfloat kMaterialSpecular[] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr GLfloat kMaterialShininess = 1.0f;

void SetLight(GLenum light, std::span<const LightParameter> parameters)
{
    for (const LightParameter& parameter : parameters)
        glLightfv(light, parameter.name, parameter.value);
}

void SetUpLights(bool spotlight)
{
    if (!spotlight) {
        SetLight(GL_LIGHT0, kRoomLightPlain);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glDisable(GL_LIGHT1);
        glDisable(GL_LIGHT2);
        return;
    }
    SetLight(GL_LIGHT0, kRoomLightDimmed);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    SetLight(GL_LIGHT1, kSpotHighlight);
    glEnable(GL_LIGHT1);
    SetLight(GL_LIGHT2, kSpotHalo);
    glEnable(GL_LIGHT2);
}

}  // namespace

void KalventoView::InitDisplay(int width, int height)
{
    assert(!GLLockHeld());
    assert(!boardLock.HeldByThisThread());
    xVP = static_cast<float>(width);
    yVP = static_cast<float>(height);

    GLLockGuard gl(*this);

    // --- Viewport, read back for the spot lights and picking ---
    glViewport(0, 0, width, height);
    glGetIntegerv(GL_VIEWPORT, viewport);

    // --- Projection: the board fills the view, depth slab 4.9 to 10 ---
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    {
        // The GUI thread may be dealing a board of another size right now.
        std::lock_guard board(boardLock);
        LoadBoardOrtho(nTilesX, nTilesY);
    }

    // --- Model-view: identity, so the lights below are in eye coordinates ---
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // --- Depth: LEQUAL lets a face picture pass over the plane it lies in ---
    glEnable(GL_DEPTH_TEST);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);

    // --- Material (front only; ambient and diffuse keep their defaults) ---
    glMaterialfv(GL_FRONT, GL_SPECULAR, kMaterialSpecular);
    glMaterialf(GL_FRONT, GL_SHININESS, kMaterialShininess);

    SetUpLights(bSpotlight);

    // --- Culling and texturing ---
    glEnable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);

    // --- The two pictures; the tileset is uploaded by LoadTilesetTexture ---
    UploadPicture(texNames[0], kTileBackSide, kTileBackSide, false, pTileTexture);
    UploadPicture(texNames[1], kBackgroundSide, kBackgroundSide, false, pBackTexture);

    CompileTileLists();
    MakeFaceBuffer();
    PrimeSelection();
    ++displaySetUps;
    ShowFillColour();
}

void KalventoView::ShowFillColour()
{
    // A surface that faces the viewer under the room light alone: material
    // ambient and global ambient, plus the diffuse light (the material keeps
    // its defaults, 0.2 and 0.8), times the picture's texels.
    const std::span<const LightParameter> room = bSpotlight ? std::span(kRoomLightDimmed) : std::span(kRoomLightPlain);
    auto level = [&](GLenum name) {
        for (const LightParameter& parameter : room)
            if (parameter.name == name)
                return parameter.value[0];
        return 0.0f;
    };
    const float lit = 0.2f * level(GL_AMBIENT) + 0.2f * 0.2f + 0.8f * level(GL_DIFFUSE);
    uint64_t sums[3] = {};
    const int texels = kBackgroundSide * kBackgroundSide;
    for (int k = 0; pBackTexture && k < texels; ++k)
        for (int channel = 0; channel < 3; ++channel)
            sums[channel] += pBackTexture[3 * k + channel];
    uint8_t mean[3];
    for (int channel = 0; channel < 3; ++channel)
        mean[channel] = static_cast<uint8_t>(std::min(255.0f, std::round(lit * sums[channel] / texels)));
    Surface().SetFillColour(mean[0], mean[1], mean[2]);
}

void KalventoView::UploadPicture(uint32_t texture, int width, int height, bool withAlpha, const uint8_t* pixels)
{
    assert(GLLockHeld());
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    const GLint components = withAlpha ? 4 : 3;
    const GLenum format = withAlpha ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, 0, components, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
}

void KalventoView::LoadBoardOrtho(int columns, int rows)
{
    glOrtho(-columns / 2.0, columns / 2.0, -rows / 2.0, rows / 2.0, static_cast<double>(4.9f), 10.0);
}

void KalventoView::PrimeSelection()
{
    assert(GLLockHeld());
    // Mesa builds its selection pipeline for the lighting in force the first
    // time it selects: 50 to 120 ms here. Selecting the tile body once now,
    // out of sight, moves that wait from the player's next click to the set-up.
    GLuint hits[4];
    glSelectBuffer(4, hits);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, 100.0f);  // behind the viewer: nothing is hit
    glRenderMode(GL_SELECT);
    glCallList(pickBodyList);
    glRenderMode(GL_RENDER);
    glPopMatrix();
}

void KalventoView::CompileTileLists()
{
    assert(GLLockHeld());
    // The new list is made before the old one goes, so its name is always
    // fresh; deleting the old one keeps repeated set-ups from piling up lists.
    const GLuint previousTile = static_cast<GLuint>(nTileList);
    nTileList = static_cast<int32_t>(glGenLists(1));
    glNewList(static_cast<GLuint>(nTileList), GL_COMPILE);
    DrawTileBack();
    glEndList();
    if (previousTile != 0)
        glDeleteLists(previousTile, 1);

    // The same primitives without the colour and the binding, which a pass
    // of many bodies sets once; like the selection list, one serves all.
    if (bareBodyList == 0) {
        bareBodyList = glGenLists(1);
        glNewList(bareBodyList, GL_COMPILE);
        DrawTileBody();
        glEndList();
    }

    // Mesa crashes in selection mode on a list that mixes primitive types
    // and leaks the vertices sent there in immediate mode, so the selection
    // pass gets the same body as one GL_TRIANGLES primitive. It depends on no
    // state, so one list serves every set-up (Mesa also keeps memory for
    // each new list it selects with).
    if (pickBodyList == 0) {
        pickBodyList = glGenLists(1);
        glNewList(pickBodyList, GL_COMPILE);
        DrawTileBodyTriangles();
        glEndList();
    }
}
