// DisplayCheck: a trial connection to the X server and to the Wayland
// compositor that the environment names, found the way Qt's two platforms
// find them.
#include "DisplayCheck.h"

#include "Platform.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

xcb_connection_t* probeConnection = nullptr;  // main thread; closed at exit

/// The variable's value; null when it is unset or empty.
const char* Environment(const char* name)
{
    const char* value = getenv(name);
    return value && *value ? value : nullptr;
}

bool PlatformChosen(int argc, char** argv)
{
    if (Environment("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "-platform") == 0 || strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

bool XServerAnswers()
{
    // Reads DISPLAY (and XAUTHORITY) as Qt's X11 platform does; a refused
    // or missing server gives a connection in its error state, never null.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    // Kept open, idle, until the process ends: an X server whose last client
    // leaves resets itself, and Qt's connection, made a moment later, would
    // be refused while it does (seen on a fresh Xvfb).
    probeConnection = connection;
    atexit([] { xcb_disconnect(probeConnection); });
    return true;
}

/// The socket Qt's Wayland platform would try; empty when it would try none.
std::string WaylandSocketPath()
{
    const char* name = Environment("WAYLAND_DISPLAY");
    if (!name) {
        // A Wayland session makes Qt try the compositor's default name.
        const char* session = Environment("XDG_SESSION_TYPE");
        if (!session || strcmp(session, "wayland") != 0)
            return {};
        name = "wayland-0";
    }
    if (name[0] == '/')
        return name;
    const char* runtimeFolder = Environment("XDG_RUNTIME_DIR");
    if (!runtimeFolder)
        return {};  // the Wayland client library refuses to guess one
    return std::string(runtimeFolder) + "/" + name;
}

bool WaylandCompositorAnswers()
{
    if (Environment("WAYLAND_SOCKET"))
        return true;  // a connection handed down already; Qt takes it over
    const std::string path = WaylandSocketPath();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0)
        return false;
    const bool answers = connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socketFd);
    return answers;
}

void SayNoDisplay()
{
    const char* x11 = Environment("DISPLAY");
    const char* wayland = Environment("WAYLAND_DISPLAY");
    PrintToConsole(ConsoleStream::Errors,
                   {"Kalvento: no display could be opened (",
                    x11 ? "no X server answers at DISPLAY=" : "DISPLAY is not set", x11 ? x11 : "", "; ",
                    wayland ? "no Wayland compositor answers at WAYLAND_DISPLAY=" : "WAYLAND_DISPLAY is not set",
                    wayland ? wayland : "", ").\n"});
}

}  // namespace

bool DisplayCanBeOpened(int argc, char** argv)
{
    // Wayland first, as Qt prefers it where both are named: a desktop that
    // starts its X server only for the first X client keeps it unstarted.
    if (PlatformChosen(argc, argv) || WaylandCompositorAnswers() || XServerAnswers())
        return true;
    SayNoDisplay();
    return false;
}
