// DisplayLoss: an Xlib I/O error handler and an exit hook that make the
// first thread to find the X connection broken end the process with _exit.
#include "DisplayLoss.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

std::atomic<bool> ending{false};
// The GUI's connection until the application begins to close it; read by
// the exit hook on whichever thread calls exit.
std::atomic<xcb_connection_t*> watched{nullptr};

[[noreturn]] void EndNow(int status)
{
    if (ending.exchange(true)) {
        for (;;)
            pause();  // another thread is ending the process
    }
    // write(2), not stdio: the message must get out even while another
    // thread holds stderr's lock.
    static const char message[] = "Kalvento: lost the connection to the display.\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    fflush(stdout);  // line-buffered: at most the part of a line
    _exit(status);
}

// Xlib calls this on any thread whose request meets the broken connection,
// in place of its default handler (and Qt's), which both call exit.
int OnIOError(Display*)
{
    EndNow(1);
}

// Runs first among the exit handlers registered before it. Qt's GUI thread
// calls exit(1) when it finds the connection broken (after a warning, which
// usually ends the process first); an ordinary end (status 0, the
// connection whole) goes on as usual.
void OnExit(int status, void*)
{
    if (status == 0)
        return;
    xcb_connection_t* connection = watched.load();
    if (connection && xcb_connection_has_error(connection))
        EndNow(status);
}

}  // namespace

void EndAtOnceIfDisplayIsLost()
{
    xcb_connection_t* connection = watched.load();
    if (connection && xcb_connection_has_error(connection))
        EndNow(1);
}

void EndAtOnceWhenDisplayIsLost()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    watched = x11->connection();
    qAddPostRoutine([] { watched = nullptr; });  // runs before Qt closes the connection
    XSetIOErrorHandler(OnIOError);
    on_exit(OnExit, nullptr);
}
