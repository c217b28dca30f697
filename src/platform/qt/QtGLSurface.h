// The on-screen GL backend: one QOpenGLContext drawing into a QtGLWindow.
// The context belongs to no thread while nobody holds the view's GL lock; the
// locking thread pulls it over and hands it back. Also routes the window's
// pointer and key events to the view and reports size changes. Platform and
// shell only.
#pragma once

#include "GLSurface.h"

#include <QPointer>
#include <QPointF>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class GLView;
class QKeyEvent;
class QOpenGLContext;
class QWidget;
class QWindow;
class QtGLWindow;

class QtGLSurface : public GLSurface {
public:
    /// GUI thread, after the QGuiApplication exists. Creates the platform
    /// window (width by height logical pixels, not yet shown) and a
    /// compatibility-profile context on it: RGB 8/8/8, depth 24, double
    /// buffered, swap interval 0. The context can be locked at once, before
    /// the window is shown. Returns null when no such context can be made.
    static std::unique_ptr<QtGLSurface> Create(int width, int height);
    /// GUI thread, after every thread has released the GL lock for good.
    /// Deletes the window too unless a container has taken it over.
    ~QtGLSurface() override;

    /// GUI thread. The window to embed with QWidget::createWindowContainer,
    /// which then owns it; it must outlive the last LockGL.
    QWindow* Window();
    /// GUI thread, once. Embeds the window in a new container widget under
    /// `parent`, which then owns it and shows the fill colour wherever the
    /// window has no frame yet.
    QWidget* MakeContainer(QWidget* parent);
    /// GUI thread. The view that receives MouseDown and MouseMoved, in device
    /// pixels from the window's top-left corner, and KeyDown. Null stops the
    /// routing.
    void SetView(GLView* view);
    /// GUI thread. Called on the GUI thread with the new size in device
    /// pixels each time the window's size changes.
    void SetResizeHandler(std::function<void(int widthPx, int heightPx)> handler);

    /// Only the thread holding the view's GL lock (GLView calls these).
    void MakeCurrent() override;
    void DoneCurrent() override;
    /// Only the thread holding the GL lock. Shows nothing and returns false
    /// while the window cannot be seen: not yet shown, hidden, or inside a
    /// top-level window that is minimized or unmapped.
    bool Swap() override;
    void Blank() override;
    /// Without the GL lock. Waits from the top-level window's new size until
    /// the resize handler has run for this window's, if it changed (half a
    /// second at most).
    void WaitWhileResizing() override;
    /// Any thread. The container is filled with the colour and, on X11, the
    /// server clears the window to it whenever its size changes: both put on
    /// by the GUI thread before the next resize or at the next expose.
    void SetFillColour(uint8_t red, uint8_t green, uint8_t blue) override;
    /// Without the GL lock. Waits for the window to be seen again or `stop`.
    void WaitUntilShown(std::stop_token stop) override;
    void UseLock(FairLock& lock) override { glLock = &lock; }
    /// Any thread. Grows with every expose, size change and change of
    /// visibility of the window or its top-level window, and every swap
    /// that showed nothing.
    uint32_t ScreenChanges() const override { return screenChanges.load(std::memory_order_relaxed); }
    /// Any thread. The window's size in device pixels.
    int PixelWidth() const override { return pixelWidth.load(std::memory_order_relaxed); }
    int PixelHeight() const override { return pixelHeight.load(std::memory_order_relaxed); }

private:
    friend class QtGLWindow;  // hands over its events through the calls below

    QtGLSurface() = default;

    // GUI thread: the window's events, positions in logical pixels.
    void PointerPressed(QPointF position);
    void PointerMoved(QPointF position);
    void PointerEntered(QPointF position);
    void PointerLeft();
    bool KeyPressed(const QKeyEvent& event);  // true when the view took the key
    void SizeChanged();
    void ExposureChanged();
    /// GUI thread: the top-level window has a new size, not yet passed on to
    /// its widgets and this window.
    void ResizeComing();
    /// GUI thread: puts the fill colour on the container and the X window,
    /// if it is set and not on them yet.
    void ApplyFillColour();
    /// GUI thread: the window was shown, hidden or (un)exposed, or so was
    /// the top-level window it sits in.
    void VisibilityChanged();
    bool CanBeSeen() const;

    QPointF ToDevicePixels(QPointF logical) const;
    bool IsInside(QPointF logical) const;

    QtGLWindow* drawable = nullptr;  // set once in Create; what the context draws to
    QPointer<QtGLWindow> window;     // GUI thread: gone once a container deleted it
    std::unique_ptr<QOpenGLContext> context;
    GLView* view = nullptr;                       // GUI thread
    std::function<void(int, int)> resizeHandler;  // GUI thread
    QPointF lastPointer;                          // GUI thread, device pixels; repeated on leave
    std::atomic<int> pixelWidth{0};               // written on the GUI thread, read by any
    std::atomic<int> pixelHeight{0};
    std::atomic<uint32_t> screenChanges{0};
    // From the top-level window's resize until the layout has been seen
    // through: when it began, microseconds; 0 when no resize is under way.
    std::mutex resizeLock;
    std::condition_variable resizeDone;
    int64_t resizeComingSince = 0;        // under resizeLock
    std::atomic<uint32_t> fillColour{0};  // 0xRRGGBB
    std::atomic<bool> fillColourSet{false};
    uint32_t appliedFillColour = 0xff000000;  // GUI thread; none yet
    QPointer<QWidget> container;              // GUI thread
    FairLock* glLock = nullptr;               // the view's; set once before any thread draws

    // Whether a swap may show its frame. Cleared only with the GL lock held,
    // so no frame is still being drawn or swapped into a drawable that a
    // hidden window is about to give up (Wayland destroys its surface then).
    std::mutex shownLock;
    std::condition_variable_any shownChanged;
    bool shown = false;  // under shownLock
};
