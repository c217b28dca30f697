// Shared by the EGL and the Qt backend tests: a thread's turn under the GL
// lock, checked by reading its own drawing back before it lets go.
#pragma once

#include "GLView.h"

#include <GL/gl.h>

#include <array>

using Rgb = std::array<unsigned char, 3>;

/// Clears to `colour` under the lock, reads the middle pixel back before
/// letting go, then swaps. Returns how many of the rounds read something else.
inline int DrawAndReadBack(GLView& view, Rgb colour, int rounds)
{
    int wrong = 0;
    for (int r = 0; r < rounds; ++r) {
        view.LockGL();
        glViewport(0, 0, view.Surface().PixelWidth(), view.Surface().PixelHeight());
        glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Rgb seen{};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(view.Surface().PixelWidth() / 2, view.Surface().PixelHeight() / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE,
                     seen.data());
        view.UnlockGL();
        view.SwapBuffers();
        if (seen != colour)
            ++wrong;
    }
    return wrong;
}
