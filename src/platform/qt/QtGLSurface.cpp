// QtGLSurface: the context hand-over between threads, the swap, and the
// routing of pointer, key and size events from the window.
#include "QtGLSurface.h"

#include "FairLock.h"
#include "GLView.h"
#include "Platform.h"
#include "QtGLWindow.h"
#include "QtKeys.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPalette>
#include <QSurfaceFormat>
#include <QThread>
#include <QWidget>

#include <GL/gl.h>
#include <xcb/xcb.h>

#include <bit>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdlib>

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

// The longest a resize may hold frames back, should the layout's outcome
// never be seen (a size changed and changed back before Qt saw it).
constexpr int64_t kLongestResizeUsecs = 500000;

// One 8-bit channel into the bits of a visual's mask.
uint32_t IntoMask(uint32_t channel, uint32_t mask)
{
    const int bits = std::popcount(mask);
    if (bits == 0)
        return 0;
    const uint32_t most = (1u << bits) - 1;
    return (channel * most + 127) / 255 << std::countr_zero(mask);
}

// The pixel value of 0xRRGGBB in the visual of `window`; 0 if it can't be told.
uint32_t PixelOf(xcb_connection_t* connection, xcb_window_t window, uint32_t rgb)
{
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    if (!attributes)
        return 0;
    const xcb_visualid_t visual = attributes->visual;
    free(attributes);
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths))
            for (auto types = xcb_depth_visuals_iterator(depths.data); types.rem; xcb_visualtype_next(&types))
                if (types.data->visual_id == visual)
                    return IntoMask(rgb >> 16 & 0xff, types.data->red_mask) |
                           IntoMask(rgb >> 8 & 0xff, types.data->green_mask) |
                           IntoMask(rgb & 0xff, types.data->blue_mask);
    return 0;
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

QWidget* QtGLSurface::MakeContainer(QWidget* parent)
{
    container = QWidget::createWindowContainer(drawable, parent);
    ApplyFillColour();
    return container;
}

void QtGLSurface::SetFillColour(uint8_t red, uint8_t green, uint8_t blue)
{
    fillColour = static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
    fillColourSet = true;
    // The GUI thread puts it on the windows itself, before each resize and
    // on each expose: the moments the colour shows.
}

void QtGLSurface::ApplyFillColour()
{
    if (!fillColourSet)
        return;
    const uint32_t rgb = fillColour.load();  // stored before the flag was set
    if (rgb == appliedFillColour)
        return;
    appliedFillColour = rgb;
    if (container) {
        // Where the window has not grown yet, or has no frame yet (Wayland
        // shows the container under it).
        QPalette palette = container->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(rgb));
        container->setPalette(palette);
        container->setAutoFillBackground(true);
    }
    // X clears a window to its background colour the moment it changes size,
    // and with forget gravity all of it: neither the old picture in a corner
    // nor black shows before the first frame of the new size.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !drawable->handle())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(drawable->winId());
    const uint32_t values[] = {PixelOf(connection, id, rgb), XCB_GRAVITY_BIT_FORGET};
    xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXEL | XCB_CW_BIT_GRAVITY, values);
    xcb_flush(connection);
}

void QtGLSurface::ResizeComing()
{
    ApplyFillColour();  // the colour the grown part shows at once
    {
        // A frame being drawn or swapped now finishes before the window
        // changes; the next waits until SizeChanged has seen the layout
        // through and, if the window's size changed, set the display up.
        std::unique_lock<FairLock> frameDone;
        if (glLock)
            frameDone = std::unique_lock(*glLock);
        std::lock_guard guard(resizeLock);
        resizeComingSince = real_time_clock_usecs();
    }
    // The window holds its new geometry once the layout has run, well before
    // its own resize event comes back from the window system: set the display
    // up for it then.
    QtGLWindow* window = drawable;
    QMetaObject::invokeMethod(
        window, [window] { window->SizeMayHaveChanged(); }, Qt::QueuedConnection);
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
    assert(!glLock || glLock->HeldByThisThread());  // no lock to hold on a surface of no view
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

void QtGLSurface::WaitWhileResizing()
{
    assert(!glLock || !glLock->HeldByThisThread());
    std::unique_lock guard(resizeLock);
    if (resizeComingSince == 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::microseconds(resizeComingSince + kLongestResizeUsecs - real_time_clock_usecs());
    resizeDone.wait_until(guard, deadline, [this] { return resizeComingSince == 0; });
}

void QtGLSurface::Blank()
{
    assert(!glLock || glLock->HeldByThisThread());
    const uint32_t rgb = fillColour.load();
    GLfloat previous[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
    glClearColor((rgb >> 16 & 0xff) / 255.0f, (rgb >> 8 & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(previous[0], previous[1], previous[2], previous[3]);
}

void QtGLSurface::WaitUntilShown(std::stop_token stop)
{
    assert(!glLock || !glLock->HeldByThisThread());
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
    if (widthPx != oldWidth || heightPx != oldHeight) {
        // Counted once the handler has set the display up for the new size,
        // so that the frame it brings is drawn at that size.
        if (resizeHandler)
            resizeHandler(widthPx, heightPx);
        ++screenChanges;
    }
    {
        std::lock_guard guard(resizeLock);
        resizeComingSince = 0;  // frames are drawn for the size the window has
    }
    resizeDone.notify_all();
}

void QtGLSurface::ExposureChanged()
{
    // Whatever covered the window took its part of the picture with it (a
    // menu closed over it, another window moved away).
    ++screenChanges;
    ApplyFillColour();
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
    return logical.x() >= 0 && logical.y() >= 0 && logical.x() < drawable->width() && logical.y() < drawable->height();
}
