// The game's one OpenGL view: display set-up, the tile mesh, tile drawing and
// animations, the background sheet, picking, and the tileset texture. One
// header; the methods live in files named after their aspect.
//
// Threads: RenderFrame runs on the game thread; MouseDown, MouseMoved and
// PickTile on the GUI thread; InitDisplay and LoadTilesetTexture on either.
// Every group of GL calls is made between LockGL and UnlockGL.
#pragma once

#include "game/LoopDisplay.h"
#include "game/data.h"
#include "platform/GLView.h"

#include <cstdint>
#include <memory>

class KalventoGame;

class KalventoView : public GLView, public LoopDisplay {
public:
    /// Any thread that may use the context. Sets xVP and yVP to the given
    /// size (pixels) and reads the three GL identification strings.
    KalventoView(std::unique_ptr<GLSurface> surface, int width, int height, KalventoGame& game);
    ~KalventoView() override;

    // Pointer hooks (GUI thread).
    void MouseDown(float x, float y) override;
    void MouseMoved(float x, float y, uint32_t transit) override;

    // Display set-up for a view of width by height pixels.
    void InitDisplay(int width, int height) override;

    // Drawing (GL lock held by RenderFrame; the others are called inside it).
    void RenderFrame() override;
    void RenderTile(tagTile* tile);
    void DrawTileFace(int index);
    void DrawTileBack();
    void RenderBackground();

    /// GUI thread. GL selection of the tile under (x, y), pixels, y down.
    /// Returns true on a hit; column and row are -1 otherwise.
    bool PickTile(int x, int y, int& column, int& row);

    // Textures.
    void AllocTextureNames() override;
    void LoadTilesetTexture() override;

    void SwapBuffers() override { GLView::SwapBuffers(); }

    /// The display list of the tile body, from the latest InitDisplay.
    int32_t nTileList = 0;
    /// Atlas centre (u, v) of each face picture.
    float texCoord[kFaceCount][2] = {};
    /// The viewport as read back by InitDisplay: x, y, width, height.
    int32_t viewport[4] = {};

private:
    KalventoGame& game;
    bool selecting = false;  // inside PickTile's selection pass
};
