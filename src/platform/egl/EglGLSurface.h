// The off-screen GL backend: an EGL context on Mesa's surfaceless platform
// drawing into a pbuffer, so tests and benchmarks render with the real GL
// stack and no X server. Pixels are read back with glReadPixels.
#pragma once

#include "GLSurface.h"

#include <memory>

class EglGLSurface : public GLSurface {
public:
    /// Creates a context with RGB colour, a depth buffer and a pbuffer of
    /// width by height pixels. Returns null when EGL offers no such context.
    static std::unique_ptr<EglGLSurface> Create(int width, int height);
    ~EglGLSurface() override;

    void MakeCurrent() override;
    void DoneCurrent() override;
    /// A pbuffer has nothing to show; this only waits for the frame to finish.
    bool Swap() override;
    /// A pbuffer is always shown: never called.
    void WaitUntilShown(std::stop_token) override {}
    int PixelWidth() const override { return width; }
    int PixelHeight() const override { return height; }

private:
    EglGLSurface() = default;
    void* display = nullptr;  // EGLDisplay
    void* context = nullptr;  // EGLContext
    void* surface = nullptr;  // EGLSurface
    int width = 0;
    int height = 0;
};
