// The real window's test helpers: polling with a deadline, never a fixed wait.
#include "WindowTestSupport.h"

#include "app/KalventoApp.h"
#include "win/KalventoWin.h"

#include <QGuiApplication>
#include <QWindow>

#include <thread>

KalventoApp& App()
{
    return *static_cast<KalventoApp*>(qApp);
}

bool ServeUntil(const std::function<bool()>& done, std::chrono::seconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::unique_ptr<KalventoWin> ShowWindow()
{
    auto win = std::make_unique<KalventoWin>(App());
    win->show();
    ServeUntil([&] { return win->windowHandle() && win->windowHandle()->isExposed(); });
    return win;
}

QWindow* GLWindowOf(const KalventoWin& win)
{
    for (QWindow* window : QGuiApplication::allWindows())
        if (!window->isTopLevel() && window->surfaceType() == QSurface::OpenGLSurface
            && window->parent() == win.windowHandle())
            return window;
    return nullptr;
}
