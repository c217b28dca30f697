// GLView on the off-screen EGL backend: threads that take turns under the GL
// lock each find their own drawing in the buffer, never another thread's.
#include "platform/EglGLSurface.h"
#include "platform/GLView.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

namespace {

using Rgb = std::array<unsigned char, 3>;

// Clears to `colour` under the lock and reads the middle pixel back before
// letting go. Returns how many of the rounds read something else.
int DrawAndReadBack(GLView& view, Rgb colour, int rounds)
{
    int wrong = 0;
    for (int r = 0; r < rounds; ++r) {
        view.LockGL();
        glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Rgb seen{};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(view.Surface().PixelWidth() / 2, view.Surface().PixelHeight() / 2, 1, 1, GL_RGB,
                     GL_UNSIGNED_BYTE, seen.data());
        view.UnlockGL();
        view.SwapBuffers();
        if (seen != colour)
            ++wrong;
    }
    return wrong;
}

}  // namespace

TEST(GLView, ThreadsTakingTurnsEachSeeTheirOwnDrawing)
{
    std::unique_ptr<EglGLSurface> surface = EglGLSurface::Create(64, 48);
    ASSERT_NE(surface, nullptr) << "no EGL pbuffer context";
    GLView view(std::move(surface));

    constexpr int kRounds = 300;
    std::atomic<int> redWrong{-1};
    std::atomic<int> blueWrong{-1};
    std::thread red([&] { redWrong = DrawAndReadBack(view, {255, 0, 0}, kRounds); });
    std::thread blue([&] { blueWrong = DrawAndReadBack(view, {0, 0, 255}, kRounds); });
    const int greenWrong = DrawAndReadBack(view, {0, 255, 0}, kRounds);
    red.join();
    blue.join();

    EXPECT_EQ(redWrong, 0);
    EXPECT_EQ(blueWrong, 0);
    EXPECT_EQ(greenWrong, 0);
}
