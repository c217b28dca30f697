// The base of the game's OpenGL view: one GL context that the GUI thread and
// the game thread take turns on under a fair lock, a buffer swap, and the
// pointer and key hooks the platform calls. Knows no Qt or EGL; the backend
// does.
#pragma once

#include "FairLock.h"
#include "GLSurface.h"

#include <cstdint>
#include <memory>

/// Transit codes handed to MouseMoved.
enum : uint32_t {
    B_ENTERED_VIEW = 0,
    B_INSIDE_VIEW = 1,
    B_EXITED_VIEW = 2,
    B_OUTSIDE_VIEW = 3,
};

/// Key codes handed to KeyDown: the keys the game plays with.
enum : uint32_t {
    B_HOME = 0x01,
    B_END = 0x04,
    B_ENTER = 0x0a,  ///< Return and the keypad's Enter alike
    B_LEFT_ARROW = 0x1c,
    B_RIGHT_ARROW = 0x1d,
    B_UP_ARROW = 0x1e,
    B_DOWN_ARROW = 0x1f,
    B_SPACE = 0x20,
};

class GLView {
public:
    explicit GLView(std::unique_ptr<GLSurface> surface);
    virtual ~GLView();

    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

    /// Any thread. Waits its turn (first come, first served), then makes the
    /// context current on the caller; every other thread is kept out until
    /// the matching UnlockGL. Not recursive. Prefer a GLLockGuard, which
    /// unlocks on every way out of its scope.
    void LockGL();
    /// Only the thread holding the lock. Releases the context and the lock.
    void UnlockGL();
#ifndef NDEBUG
    /// Debug builds only, for assertions of a "GL lock held" contract: true
    /// when the calling thread holds the lock. Any thread.
    bool GLLockHeld() const
    {
        return glLock.HeldByThisThread();
    }
#endif
    /// Any thread not holding the lock. Shows the frame just drawn; takes the
    /// lock itself for the swap, after any resize under way has been set up.
    /// A frame that FrameOutdated calls out of date is blanked to the
    /// surface's fill colour first. While the view cannot be seen (a window
    /// minimized or unmapped) nothing is shown and the caller waits, holding
    /// no lock, until the view can be seen again or `stop` is requested; so
    /// never call it on the GUI thread, whose events end such a wait.
    void SwapBuffers(std::stop_token stop = {});

    /// GUI thread. A press of any button at (x, y) in device pixels from the
    /// view's top-left corner, y downwards.
    virtual void MouseDown(float x, float y);
    /// GUI thread. Pointer motion at (x, y), device pixels, with a transit
    /// code (B_INSIDE_VIEW and the others).
    virtual void MouseMoved(float x, float y, uint32_t transit);
    /// GUI thread. A press of `key` (B_LEFT_ARROW and the others) with no
    /// modifier held. Returns true when the view took it.
    virtual bool KeyDown(uint32_t key);

    GLSurface& Surface()
    {
        return *surface;
    }

protected:
    /// GL lock held, by SwapBuffers. True when the frame just drawn was
    /// drawn for a display set-up that has been replaced since by one of
    /// another size: showing it would put a wrong picture on the screen.
    virtual bool FrameOutdated()
    {
        return false;
    }

private:
    std::unique_ptr<GLSurface> surface;
    // FIFO, so a GUI-thread pick never waits behind many frames. Its place
    // in the one order the game's locks are taken in: game/data.h, beside
    // boardLock.
    FairLock glLock;
};
