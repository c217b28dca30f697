// QtGLSurface: the context hand-over between threads, the swap, and the
// routing of pointer, key and size events from the window.
#include "platform/QtGLSurface.h"

#include "platform/FairLock.h"
#include "platform/GLView.h"
#include "platform/QtGLWindow.h"
#include "platform/QtKeys.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QThread>

#include <cmath>

namespace {

QSurfaceFormat ContextFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    // Immediate mode, display lists and selection are all the game draws with.
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setDepthBufferSize(24);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    // The game loop sets its own pace; a swap must never wait for the display.
    format.setSwapInterval(0);
    return format;
}

}  // namespace

std::unique_ptr<QtGLSurface> QtGLSurface::Create(int width, int height)
{
    const QSurfaceFormat format = ContextFormat();
    std::unique_ptr<QtGLSurface> surface(new QtGLSurface);

    auto* window = new QtGLWindow(surface.get());
    window->setFormat(format);
    window->resize(width, height);
    // The platform window exists from here on, so the context can be made
    // current on it before the window is shown.
    window->create();
    surface->drawable = window;
    surface->window = window;
    surface->SizeChanged();

    surface->context = std::make_unique<QOpenGLContext>();
    surface->context->setFormat(format);
    if (!surface->context->create())
        return nullptr;
    // Give the context no thread: whichever thread takes the GL lock pulls it
    // over (an object without affinity may be pulled) and pushes it back.
    surface->context->moveToThread(nullptr);
    return surface;
}

QtGLSurface::~QtGLSurface()
{
    if (context) {
        // Nobody holds the lock any more, so the context has no thread; bring
        // it to this one so that it is destroyed where it lives.
        context->moveToThread(QThread::currentThread());
        context.reset();
    }
    if (!window)
        return;
    // From here on the window's events (its hiding, too) reach nobody: the
    // view's lock is going away with this surface.
    window->Detach();
    if (!window->parent())
        delete window.data();  // otherwise a container owns it and deletes it later
}

QWindow* QtGLSurface::Window()
{
    return drawable;
}

void QtGLSurface::SetView(GLView* newView)
{
    view = newView;
}

void QtGLSurface::SetResizeHandler(std::function<void(int widthPx, int heightPx)> handler)
{
    resizeHandler = std::move(handler);
}

void QtGLSurface::MakeCurrent()
{
    // The caller holds the GL lock, so the context has no thread now; pull it
    // to this one, as makeCurrent requires.
    context->moveToThread(QThread::currentThread());
    context->makeCurrent(drawable);
}

void QtGLSurface::DoneCurrent()
{
    context->doneCurrent();
    // Push it back to no thread before the lock goes, so the next holder,
    // on whatever thread, can pull it.
    context->moveToThread(nullptr);
}

bool QtGLSurface::Swap()
{
    {
        std::lock_guard guard(shownLock);
        if (!shown) {
            ++screenChanges;  // this frame never reached the screen
            return false;
        }
    }
    // Still shown: taking it away needs the GL lock, which the caller holds.
    context->swapBuffers(drawable);
    return true;
}

void QtGLSurface::WaitUntilShown(std::stop_token stop)
{
    std::unique_lock guard(shownLock);
    shownChanged.wait(guard, stop, [this] { return shown; });
}

void QtGLSurface::PointerPressed(QPointF position)
{
    const QPointF device = ToDevicePixels(position);
    lastPointer = device;
    if (view)
        view->MouseDown(device.x(), device.y());
}

void QtGLSurface::PointerMoved(QPointF position)
{
    const QPointF device = ToDevicePixels(position);
    lastPointer = device;
    // While a button is held the window keeps the pointer and reports motion
    // outside it as well.
    const uint32_t transit = IsInside(position) ? B_INSIDE_VIEW : B_OUTSIDE_VIEW;
    if (view)
        view->MouseMoved(device.x(), device.y(), transit);
}

void QtGLSurface::PointerEntered(QPointF position)
{
    const QPointF device = ToDevicePixels(position);
    lastPointer = device;
    if (view)
        view->MouseMoved(device.x(), device.y(), B_ENTERED_VIEW);
}

void QtGLSurface::PointerLeft()
{
    // A leave event carries no position; the last one seen stands for it.
    if (view)
        view->MouseMoved(lastPointer.x(), lastPointer.y(), B_EXITED_VIEW);
}

bool QtGLSurface::KeyPressed(const QKeyEvent& event)
{
    const uint32_t key = GameKeyOf(event);
    return key != 0 && view && view->KeyDown(key);
}

void QtGLSurface::SizeChanged()
{
    const double ratio = drawable->devicePixelRatio();
    const int widthPx = static_cast<int>(std::lround(drawable->width() * ratio));
    const int heightPx = static_cast<int>(std::lround(drawable->height() * ratio));
    const int oldWidth = pixelWidth.exchange(widthPx, std::memory_order_relaxed);
    const int oldHeight = pixelHeight.exchange(heightPx, std::memory_order_relaxed);
    if (widthPx == oldWidth && heightPx == oldHeight)
        return;
    // Counted once the handler has set the display up for the new size, so
    // that the frame it brings is drawn at that size.
    if (resizeHandler)
        resizeHandler(widthPx, heightPx);
    ++screenChanges;
}

void QtGLSurface::ExposureChanged()
{
    // Whatever covered the window took its part of the picture with it (a
    // menu closed over it, another window moved away).
    ++screenChanges;
    VisibilityChanged();
    SizeChanged();  // moving to a screen of another pixel ratio shows up here
}

void QtGLSurface::VisibilityChanged()
{
    ++screenChanges;  // shown again, the window may hold anything
    const bool canBeSeen = CanBeSeen();
    {
        std::lock_guard guard(shownLock);
        if (canBeSeen == shown)
            return;
    }
    if (canBeSeen) {
        {
            std::lock_guard guard(shownLock);
            shown = true;
        }
        shownChanged.notify_all();
        return;
    }
    // Wait for the frame under way (its drawing and its swap) to finish.
    std::unique_lock<FairLock> frameDone;
    if (glLock)
        frameDone = std::unique_lock(*glLock);
    std::lock_guard guard(shownLock);
    shown = false;
}

bool QtGLSurface::CanBeSeen() const
{
    // An embedded window is not told when its top-level window is minimized
    // or unmapped; that window's own exposure says so.
    const QWindow* topLevel = drawable;
    while (topLevel->parent())
        topLevel = topLevel->parent();
    return drawable->isVisible() && drawable->isExposed() && topLevel->isExposed();
}

QPointF QtGLSurface::ToDevicePixels(QPointF logical) const
{
    return logical * drawable->devicePixelRatio();
}

bool QtGLSurface::IsInside(QPointF logical) const
{
    return logical.x() >= 0 && logical.y() >= 0 && logical.x() < drawable->width()
        && logical.y() < drawable->height();
}
