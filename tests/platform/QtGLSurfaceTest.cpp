// The on-screen backend under Xvfb: the context locked before the window is
// shown, turns between the GUI thread and another thread, frames reaching the
// screen, pointer and size events in device pixels, and the window's owner.
#include "GLView.h"
#include "QtGLSurface.h"

#include "DrawAndReadBack.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <array>
#include <atomic>
#include <functional>
#include <stop_token>
#include <thread>
#include <vector>

namespace {

// Lets the GUI thread handle events until `done` holds or `limitMs` have
// gone by.
bool ProcessEventsUntil(const std::function<bool()>& done, int limitMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

struct PointerEvent {
    char kind;  // 'd' for MouseDown, 'm' for MouseMoved
    float x;
    float y;
    uint32_t transit;
    bool operator==(const PointerEvent&) const = default;
};

void PrintTo(const PointerEvent& e, std::ostream* out)
{
    *out << e.kind << "(" << e.x << ", " << e.y << ", " << e.transit << ")";
}

class PointerRecorder : public GLView {
public:
    using GLView::GLView;
    void MouseDown(float x, float y) override { events.push_back({'d', x, y, 0}); }
    void MouseMoved(float x, float y, uint32_t transit) override { events.push_back({'m', x, y, transit}); }
    std::vector<PointerEvent> events;
};

/// Counts presses into a count that outlives it, so that a press reaching
/// the view after it has gone shows.
class PressCounter : public GLView {
public:
    PressCounter(std::unique_ptr<GLSurface> surface, int& presses)
        : GLView(std::move(surface)),
          presses(presses)
    {}
    void MouseDown(float, float) override { ++presses; }

private:
    int& presses;
};

void SendMouse(QWindow* window, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, window->mapToGlobal(at), button, held, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &event);
}

}  // namespace

TEST(QtGLSurface, ContextCanBeLockedBeforeTheWindowIsShown)
{
    std::unique_ptr<QtGLSurface> surface = QtGLSurface::Create(200, 150);
    ASSERT_NE(surface, nullptr);
    EXPECT_FALSE(surface->Window()->isVisible());
    EXPECT_EQ(surface->PixelWidth(), 400);  // the window system scale is 2
    EXPECT_EQ(surface->PixelHeight(), 300);
    GLView view(std::move(surface));

    // What the game's view does in its constructor, plus the legacy GL the
    // frame is made of: immediate mode compiled into a display list.
    view.LockGL();
    const GLubyte* vendor = glGetString(GL_VENDOR);
    const GLubyte* version = glGetString(GL_VERSION);
    GLint depthBits = 0;
    GLboolean doubleBuffered = GL_FALSE;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    glNormal3f(0, 0, 1);
    glVertex3f(0, 0, -5);
    glVertex3f(1, 0, -5);
    glVertex3f(0, 1, -5);
    glEnd();
    glEndList();
    glCallList(list);
    const GLenum error = glGetError();
    view.UnlockGL();

    EXPECT_NE(vendor, nullptr);
    ASSERT_NE(version, nullptr);
    EXPECT_GE(depthBits, 24);
    EXPECT_TRUE(doubleBuffered);
    EXPECT_NE(list, 0u);
    EXPECT_EQ(error, GLenum(GL_NO_ERROR)) << "version " << version;
}

TEST(QtGLSurface, GuiThreadAndAnotherThreadTakeTurnsAndFramesReachTheScreen)
{
    std::unique_ptr<QtGLSurface> surface = QtGLSurface::Create(160, 120);
    ASSERT_NE(surface, nullptr);
    QWindow* window = surface->Window();
    GLView view(std::move(surface));
    window->show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return window->isExposed(); }));

    // The context moves between the two threads on every turn.
    constexpr int kRounds = 40;
    std::atomic<int> otherWrong{-1};
    std::thread other([&] { otherWrong = DrawAndReadBack(view, {0, 255, 0}, kRounds); });
    const int guiWrong = DrawAndReadBack(view, {255, 0, 0}, kRounds);
    other.join();
    EXPECT_EQ(otherWrong, 0);
    EXPECT_EQ(guiWrong, 0);

    // A frame drawn and swapped on another thread shows in the window.
    std::thread([&] { DrawAndReadBack(view, {0, 0, 255}, 1); }).join();
    QColor centre;
    EXPECT_TRUE(ProcessEventsUntil([&] {
        const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
        centre = shot.pixelColor(shot.width() / 2, shot.height() / 2);
        return centre == QColor(0, 0, 255);
    })) << "window shows "
        << centre.name().toStdString();
}

TEST(QtGLSurface, PointerEventsReachTheViewInDevicePixels)
{
    std::unique_ptr<QtGLSurface> surface = QtGLSurface::Create(200, 150);
    ASSERT_NE(surface, nullptr);
    QtGLSurface* backend = surface.get();
    QWindow* window = surface->Window();
    PointerRecorder view(std::move(surface));
    backend->SetView(&view);

    struct Case {
        const char* what;
        std::function<void()> send;
        PointerEvent expected;
    };
    const Case cases[] = {
        {"left press",
         [&] {
             SendMouse(window, QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton);
         },
         {'d', 20, 40, 0}},
        {"right press",
         [&] {
             SendMouse(window, QEvent::MouseButtonPress, {3.5, 7.25}, Qt::RightButton, Qt::RightButton);
         },
         {'d', 7, 14.5, 0}},
        {"middle press",
         [&] {
             SendMouse(window, QEvent::MouseButtonPress, {0, 0}, Qt::MiddleButton, Qt::MiddleButton);
         },
         {'d', 0, 0, 0}},
        {"enter",
         [&] {
             QEnterEvent event(QPointF(1, 2), QPointF(1, 2), window->mapToGlobal(QPointF(1, 2)));
             QGuiApplication::sendEvent(window, &event);
         },
         {'m', 2, 4, B_ENTERED_VIEW}},
        {"motion without a button",
         [&] {
             SendMouse(window, QEvent::MouseMove, {30, 5}, Qt::NoButton, Qt::NoButton);
         },
         {'m', 60, 10, B_INSIDE_VIEW}},
        {"motion outside with a button held",
         [&] {
             SendMouse(window, QEvent::MouseMove, {-5, 10}, Qt::NoButton, Qt::LeftButton);
         },
         {'m', -10, 20, B_OUTSIDE_VIEW}},
        {"leave, at the last position seen",
         [&] {
             QEvent event(QEvent::Leave);
             QGuiApplication::sendEvent(window, &event);
         },
         {'m', -10, 20, B_EXITED_VIEW}},
        {"release",
         [&] {
             SendMouse(window, QEvent::MouseButtonRelease, {10, 20}, Qt::LeftButton, Qt::NoButton);
         },
         {'-', 0, 0, 0}},  // nothing reaches the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.events.clear();
        c.send();
        const std::vector<PointerEvent> expected =
            c.expected.kind == '-' ? std::vector<PointerEvent>{} : std::vector<PointerEvent>{c.expected};
        EXPECT_EQ(view.events, expected);
    }
    backend->SetView(nullptr);
}

TEST(QtGLSurface, ResizeReachesTheHandlerInDevicePixels)
{
    std::unique_ptr<QtGLSurface> surface = QtGLSurface::Create(200, 150);
    ASSERT_NE(surface, nullptr);
    std::vector<std::pair<int, int>> sizes;
    surface->SetResizeHandler([&](int widthPx, int heightPx) { sizes.emplace_back(widthPx, heightPx); });
    QWindow* window = surface->Window();
    window->show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return window->isExposed(); }));

    window->resize(300, 100);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !sizes.empty() && sizes.back() == std::pair(600, 200); }));
    EXPECT_EQ(surface->PixelWidth(), 600);
    EXPECT_EQ(surface->PixelHeight(), 200);
}

// What may take the picture off the screen is counted, so that a game that
// draws only what changed draws again: a window over the view that goes
// away, and a new size, counted once the handler has set the display up.
TEST(QtGLSurface, ExposesAndResizesCountAsScreenChanges)
{
    std::unique_ptr<QtGLSurface> surface = QtGLSurface::Create(120, 90);
    ASSERT_NE(surface, nullptr);
    QWindow* window = surface->Window();
    window->setPosition(40, 40);
    window->show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return window->isExposed(); }));

    uint32_t before = surface->ScreenChanges();
    {
        QWidget cover(nullptr, Qt::ToolTip);  // placed where asked, no window manager needed
        cover.setGeometry(50, 50, 60, 40);
        cover.show();
        ASSERT_TRUE(ProcessEventsUntil([&] { return cover.windowHandle()->isExposed(); }));
    }
    EXPECT_TRUE(ProcessEventsUntil([&] { return surface->ScreenChanges() != before; })) << "uncovered";

    before = surface->ScreenChanges();
    uint32_t duringHandler = 0;
    surface->SetResizeHandler([&](int, int) { duringHandler = surface->ScreenChanges(); });
    window->resize(160, 100);
    EXPECT_TRUE(ProcessEventsUntil([&] { return surface->ScreenChanges() > duringHandler && duringHandler != 0; }));
    EXPECT_EQ(duringHandler, before) << "counted before the display was set up for the new size";
}

TEST(QtGLSurface, EmbeddedWindowSurvivesEitherOrderOfTeardown)
{
    for (const bool surfaceGoesFirst : {true, false}) {
        SCOPED_TRACE(surfaceGoesFirst ? "surface first" : "container first");
        std::unique_ptr<QtGLSurface> surface = QtGLSurface::Create(100, 80);
        ASSERT_NE(surface, nullptr);
        int presses = 0;
        auto view = std::make_unique<PressCounter>(std::move(surface), presses);
        auto* backend = static_cast<QtGLSurface*>(&view->Surface());
        backend->SetView(view.get());
        const QPointer<QWindow> window = backend->Window();
        auto container = std::unique_ptr<QWidget>(QWidget::createWindowContainer(window));
        container->resize(100, 80);
        container->show();
        ASSERT_TRUE(ProcessEventsUntil([&] { return window->isExposed(); }));
        SendMouse(window, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
        ASSERT_EQ(presses, 1);  // the window does route presses to the view

        if (surfaceGoesFirst) {
            view.reset();
            // The window lives on in its container and must not reach the
            // view that has gone.
            ASSERT_FALSE(window.isNull());
            EXPECT_TRUE(window->parent() != nullptr);
            SendMouse(window, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
            EXPECT_EQ(presses, 1);
            container.reset();
        } else {
            // The container deletes the window; the surface must not again.
            container.reset();
            EXPECT_TRUE(window.isNull());
            view.reset();
        }
        EXPECT_TRUE(window.isNull()) << "the window outlived both owners";
    }
}

namespace {

// Unmaps or maps a window on the X server behind Qt's back, as a window
// manager does when it minimizes or restores a window.
void SetMappedBehindQt(QWidget& window, bool mapped)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (mapped)
        xcb_map_window(connection, id);
    else
        xcb_unmap_window(connection, id);
    xcb_flush(connection);
}

}  // namespace

// While the view cannot be seen, a swap shows nothing and its thread waits,
// holding no lock, until the view is seen again or a stop is requested.
// Seen from inside a top-level window: the embedded window itself hidden,
// or the top-level unmapped without the embedded window being told.
TEST(QtGLSurface, ASwapWaitsWhileTheViewCannotBeSeen)
{
    std::unique_ptr<QtGLSurface> surface = QtGLSurface::Create(120, 90);
    ASSERT_NE(surface, nullptr);
    QWindow* window = surface->Window();
    GLView view(std::move(surface));
    QWidget topLevel;
    QWidget* container = QWidget::createWindowContainer(window, &topLevel);
    container->resize(120, 90);
    topLevel.resize(120, 90);
    topLevel.show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return window->isExposed(); }));

    struct Case {
        const char* what;
        std::function<void()> hide;
        std::function<void()> show;
        std::function<bool()> hidden;  // Qt has seen it
    };
    const Case cases[] = {
        {"embedded window hidden", [&] { window->hide(); }, [&] { window->show(); },
         [&] { return !window->isVisible(); }},
        {"top-level window unmapped", [&] { SetMappedBehindQt(topLevel, false); },
         [&] { SetMappedBehindQt(topLevel, true); }, [&] { return !topLevel.windowHandle()->isExposed(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool endByStop : {false, true}) {
            SCOPED_TRACE(endByStop ? "ended by a stop request" : "ended by showing");
            c.hide();
            ASSERT_TRUE(ProcessEventsUntil(c.hidden));
            std::stop_source stop;
            std::atomic<bool> returned{false};
            std::thread drawer([&] {
                view.LockGL();
                glClear(GL_COLOR_BUFFER_BIT);
                view.UnlockGL();
                view.SwapBuffers(stop.get_token());
                returned = true;
            });
            ProcessEventsUntil([] { return false; }, 300);
            EXPECT_FALSE(returned) << "the swap did not wait";
            // Meanwhile the GUI thread can still take the context.
            view.LockGL();
            glClear(GL_COLOR_BUFFER_BIT);
            view.UnlockGL();

            if (endByStop)
                stop.request_stop();
            else
                c.show();
            EXPECT_TRUE(ProcessEventsUntil([&] { return returned.load(); }));
            drawer.join();
            if (endByStop)
                c.show();
            ASSERT_TRUE(ProcessEventsUntil([&] { return window->isExposed(); }));
        }
    }
}
