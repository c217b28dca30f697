// OtherXClient: a plain Xlib connection of its own.
#include "OtherXClient.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace {

Display* Of(void* display)
{
    return static_cast<Display*>(display);
}

}  // namespace

OtherXClient::OtherXClient()
    : display(XOpenDisplay(nullptr))
{
}

OtherXClient::~OtherXClient()
{
    if (display)
        XCloseDisplay(Of(display));
}

void OtherXClient::Focus(unsigned long window)
{
    // CurrentTime: this request is the latest, as a window manager's would be.
    XSetInputFocus(Of(display), static_cast<Window>(window), RevertToParent, CurrentTime);
    XSync(Of(display), False);
}

void OtherXClient::FocusOwnWindow()
{
    if (!own) {
        own = XCreateSimpleWindow(Of(display), DefaultRootWindow(Of(display)), 600, 600, 80, 60, 0, 0, 0);
        XMapWindow(Of(display), own);
        XSync(Of(display), False);
        // A window can take the focus only once it is viewable.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    Focus(own);
}
