// EglGLSurface: the surfaceless Mesa platform, a desktop GL (compatibility)
// context and a pbuffer surface.
#include "EglGLSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <mutex>

namespace {

// Every surface gets the same display handle, and EGL does not count
// eglInitialize calls: one eglTerminate would end the display for all of
// them. So the surfaces count themselves, and the last one to go terminates.
std::mutex displayUsersLock;
int displayUsers = 0;  // surfaces holding the display, under displayUsersLock

/// The initialised surfaceless display, counted as one more user; release it
/// with ReleaseDisplay. EGL_NO_DISPLAY (and no user counted) on failure.
EGLDisplay OpenSurfacelessDisplay()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return EGL_NO_DISPLAY;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        return EGL_NO_DISPLAY;
    std::lock_guard users(displayUsersLock);
    if (!eglInitialize(display, nullptr, nullptr))
        return EGL_NO_DISPLAY;
    ++displayUsers;
    return display;
}

/// One user of OpenSurfacelessDisplay's display fewer; the last terminates it.
void ReleaseDisplay(EGLDisplay display)
{
    std::lock_guard users(displayUsersLock);
    if (--displayUsers == 0)
        eglTerminate(display);
}

EGLConfig ChooseConfig(EGLDisplay display)
{
    const EGLint attributes[] = {
        EGL_SURFACE_TYPE,
        EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE,
        EGL_OPENGL_BIT,
        EGL_RED_SIZE,
        8,
        EGL_GREEN_SIZE,
        8,
        EGL_BLUE_SIZE,
        8,
        EGL_DEPTH_SIZE,
        24,
        EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1)
        return nullptr;
    return config;
}

}  // namespace

std::unique_ptr<EglGLSurface> EglGLSurface::Create(int width, int height)
{
    EGLDisplay display = OpenSurfacelessDisplay();
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    EGLConfig config = ChooseConfig(display);
    if (!config || !eglBindAPI(EGL_OPENGL_API)) {
        ReleaseDisplay(display);
        return nullptr;
    }
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        ReleaseDisplay(display);
        return nullptr;
    }
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, size);
    if (surface == EGL_NO_SURFACE) {
        eglDestroyContext(display, context);
        ReleaseDisplay(display);
        return nullptr;
    }
    std::unique_ptr<EglGLSurface> result(new EglGLSurface);
    result->display = display;
    result->context = context;
    result->surface = surface;
    result->width = width;
    result->height = height;
    return result;
}

EglGLSurface::~EglGLSurface()
{
    eglDestroySurface(display, surface);
    eglDestroyContext(display, context);
    ReleaseDisplay(display);
}

void EglGLSurface::MakeCurrent()
{
    eglBindAPI(EGL_OPENGL_API);  // the bound API is per thread
    eglMakeCurrent(display, surface, surface, context);
}

void EglGLSurface::DoneCurrent()
{
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool EglGLSurface::Swap()
{
    glFinish();
    return true;
}
