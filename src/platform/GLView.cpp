// GLView: the fair GL lock around one context, and the swap.
#include "GLView.h"

#include "GLLockGuard.h"

#include <cassert>

GLView::GLView(std::unique_ptr<GLSurface> surface)
    : surface(std::move(surface))
{
    this->surface->UseLock(glLock);
}

GLView::~GLView() = default;

void GLView::LockGL()
{
    // The context is current on at most one thread; the ticket lock decides
    // whose turn it is, so a waiting GUI thread is served after one frame.
    glLock.lock();
    surface->MakeCurrent();
}

void GLView::UnlockGL()
{
    surface->DoneCurrent();
    glLock.unlock();
}

void GLView::SwapBuffers(std::stop_token stop)
{
    assert(!GLLockHeld());
    bool shown;
    surface->WaitWhileResizing();
    {
        GLLockGuard gl(*this);
        if (FrameOutdated())
            surface->Blank();  // the next frame is drawn for what replaced it
        shown = surface->Swap();
    }
    // Drawing on for nobody would only burn a core. The wait holds no lock,
    // so the GUI thread can still set up the display, pick and shut down.
    if (!shown)
        surface->WaitUntilShown(std::move(stop));
}

void GLView::MouseDown(float, float) {}

void GLView::MouseMoved(float, float, uint32_t) {}

bool GLView::KeyDown(uint32_t)
{
    return false;
}
