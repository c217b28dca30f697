// The GL lock for one scope: the context is current on the caller from the
// guard's construction to its end, whichever way the scope is left.
#pragma once

#include "GLView.h"

class GLLockGuard {
public:
    /// Any thread not holding the view's lock: waits its turn (LockGL).
    explicit GLLockGuard(GLView& view)
        : view(view)
    {
        view.LockGL();
    }
    /// Releases the context and the lock (UnlockGL).
    ~GLLockGuard() { view.UnlockGL(); }

    GLLockGuard(const GLLockGuard&) = delete;
    GLLockGuard& operator=(const GLLockGuard&) = delete;

private:
    GLView& view;
};
