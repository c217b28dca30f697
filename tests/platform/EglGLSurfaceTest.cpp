// The off-screen EGL backend shares one display among its surfaces: a surface
// going must leave the others drawing, and the last one going must leave the
// display ready for the next surface.
#include "EglGLSurface.h"
#include "GLView.h"

#include "DrawAndReadBack.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kRounds = 3;

/// A view on a new 32 by 24 pbuffer, or null when EGL offers none.
std::unique_ptr<GLView> NewView()
{
    std::unique_ptr<EglGLSurface> surface = EglGLSurface::Create(32, 24);
    return surface ? std::make_unique<GLView>(std::move(surface)) : nullptr;
}

}  // namespace

TEST(EglGLSurface, SurfacesComeAndGoInAnyOrder)
{
    std::unique_ptr<GLView> first = NewView();
    ASSERT_NE(first, nullptr) << "no EGL pbuffer context";
    {
        std::unique_ptr<GLView> second = NewView();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(DrawAndReadBack(*second, {0, 255, 0}, kRounds), 0) << "the second surface, while the first lives";
    }
    EXPECT_EQ(DrawAndReadBack(*first, {255, 0, 0}, kRounds), 0) << "the first surface, after the second went";
    first.reset();

    std::unique_ptr<GLView> again = NewView();
    ASSERT_NE(again, nullptr) << "no surface after the last one went";
    EXPECT_EQ(DrawAndReadBack(*again, {0, 0, 255}, kRounds), 0) << "a surface made after the last one went";
}
