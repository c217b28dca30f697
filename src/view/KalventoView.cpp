// KalventoView: construction, the GL identification strings and the swap. The other
// aspects of the view live in files of their own (DisplaySetup, TileMesh,
// TileDrawing, Background, Picking, TilesetTexture).
#include "KalventoView.h"

#include "GLLockGuard.h"
#include "KalventoGame.h"

#include <GL/gl.h>

KalventoView::KalventoView(std::unique_ptr<GLSurface> surface, int width, int height, KalventoGame& game)
    : GLView(std::move(surface)),
      game(game)
{
    xVP = static_cast<float>(width);
    yVP = static_cast<float>(height);

    // The strings belong to the context and stay valid as long as it lives.
    GLLockGuard gl(*this);
    glVendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    glVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
}

// Textures and display lists go with the context; nothing of our own to free.
KalventoView::~KalventoView() = default;

void KalventoView::SwapBuffers()
{
    GLView::SwapBuffers(game.StopToken());
}
