// What the game loop draws through. The view implements it; keeping it an
// interface lets the game model stay free of GL and lets tests drive the loop.
#pragma once

/// Calls made by KalventoGame::Run, all on the game thread.
class LoopDisplay {
public:
    virtual ~LoopDisplay() = default;
    virtual void AllocTextureNames() = 0;
    virtual void LoadTilesetTexture() = 0;
    virtual void InitDisplay(int width, int height) = 0;
    /// Draws one frame; takes and releases the GL lock itself.
    virtual void RenderFrame() = 0;
    /// Shows the frame; called outside the GL lock.
    virtual void SwapBuffers() = 0;
    /// Without the GL lock or boardLock held. False when a frame drawn now
    /// would give exactly the picture last shown, and that picture is still
    /// on screen; asked only with Sync to Display on.
    virtual bool FrameChanged() { return true; }
};
