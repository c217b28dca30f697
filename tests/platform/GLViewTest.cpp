// GLView on the off-screen EGL backend: threads that take turns under the GL
// lock each find their own drawing in the buffer, never another thread's.
#include "EglGLSurface.h"
#include "GLView.h"

#include "DrawAndReadBack.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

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
