// One OpenGL context with the surface it draws to. Two backends implement it:
// an on-screen Qt window (QtGLSurface) and an off-screen EGL pbuffer
// (EglGLSurface) for tests and benchmarks. GLView serialises access to it.
#pragma once

#include <cstdint>
#include <stop_token>

class FairLock;

/// The calls GLView makes on its backend. MakeCurrent/DoneCurrent are only
/// ever called by the thread that holds the view's GL lock.
class GLSurface {
public:
    virtual ~GLSurface() = default;

    /// Makes the context current on the calling thread.
    virtual void MakeCurrent() = 0;
    /// Releases the context from the calling thread, so another may take it.
    virtual void DoneCurrent() = 0;
    /// Shows the frame just drawn. Called with the context current. Returns
    /// false, showing nothing, while the drawable cannot be seen.
    virtual bool Swap() = 0;
    /// The drawing thread, without the view's GL lock. Waits from the moment
    /// the drawable is about to change size until the display has been set
    /// up for the new one (half a second at most): a frame drawn or shown
    /// meanwhile would be one of the old size.
    virtual void WaitWhileResizing() {}
    /// With the context current: fills the back buffer with the fill
    /// colour, for a frame that must not be shown. The swap after it still
    /// matters: only a swap makes Mesa's software driver look at the
    /// drawable's size again.
    virtual void Blank() {}
    /// Called without the view's GL lock, after a Swap that returned false.
    /// Returns once the drawable can be seen again or `stop` is requested.
    virtual void WaitUntilShown(std::stop_token stop) = 0;
    /// Once, by the view that owns this surface: its GL lock, which the
    /// surface takes before it lets a drawable go that a frame may be using.
    virtual void UseLock(FairLock&) {}
    /// Any thread. The colour to show where the drawable holds no frame yet,
    /// as when it has just grown: the view's background as it is lit.
    virtual void SetFillColour(uint8_t /*red*/, uint8_t /*green*/, uint8_t /*blue*/) {}
    /// Any thread. Counts the events after which the picture on screen may
    /// no longer be the last frame shown: the drawable exposed, resized,
    /// hidden or shown again, or a swap that showed nothing. Only grows.
    virtual uint32_t ScreenChanges() const { return 0; }
    /// Size of the drawable in device pixels. Any thread.
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
};
