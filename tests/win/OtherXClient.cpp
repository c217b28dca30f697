// OtherXClient: a plain Xlib connection of its own.
#include "OtherXClient.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace {

Display* Of(void* display)
{
    return static_cast<Display*>(display);
}

}  // namespace

// A null name makes Xlib take the server from DISPLAY. A failed open leaves display null, which
// Connected() reports; callers check that before using the other methods.
OtherXClient::OtherXClient()
    : display(XOpenDisplay(nullptr))
{}

OtherXClient::~OtherXClient()
{
    // Closing the connection also destroys the window made by FocusOwnWindow, so it needs no call
    // of its own.
    if (display)
        XCloseDisplay(Of(display));
}

void OtherXClient::Focus(unsigned long window)
{
    // CurrentTime: this request is the latest, as a window manager's would be.
    XSetInputFocus(Of(display), static_cast<Window>(window), RevertToParent, CurrentTime);
    // Xlib buffers requests; this sends them and waits until the server has processed them. False
    // keeps queued events.
    XSync(Of(display), False);
}

void OtherXClient::FocusOwnWindow()
{
    if (!own) {
        own = XCreateSimpleWindow(Of(display), DefaultRootWindow(Of(display)), 600, 600, 80, 60, 0, 0, 0);
        XMapWindow(Of(display), own);
        // A window can take the focus only once it is viewable.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        XWindowAttributes attributes{};
        // Mapping is asynchronous, so poll every 5 ms, for 30 s at most; a failed query ends the
        // wait too.
        while (XGetWindowAttributes(Of(display), own, &attributes) && attributes.map_state != IsViewable &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Focus(own);
}

bool OtherXClient::Type(std::initializer_list<const char*> keys)
{
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(Of(display), &event, &error, &major, &minor))
        return false;
    for (const char* key : keys) {
        std::vector<KeyCode> held;  // modifiers first, then the key
        const char* name = key;
        // Ctrl is tried before Alt, so both can be given only as "ctrl+alt+m". "ctrl+m" holds
        // Control_L and leaves "m" as the name.
        for (const auto& [prefix, modifier] : {std::pair{"ctrl+", XK_Control_L}, std::pair{"alt+", XK_Alt_L}}) {
            if (!strncmp(name, prefix, strlen(prefix))) {
                held.push_back(XKeysymToKeycode(Of(display), modifier));
                name += strlen(prefix);
            }
        }
        const KeySym symbol = XStringToKeysym(name);
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(Of(display), symbol);
        // Checked before anything of this key is pressed, so an unknown name leaves no modifier
        // held down.
        if (code == 0)
            return false;
        held.push_back(code);
        for (KeyCode down : held)
            XTestFakeKeyEvent(Of(display), down, True, CurrentTime);
        // Released in reverse, so the modifiers stay down until the key itself is up.
        for (auto up = held.rbegin(); up != held.rend(); ++up)
            XTestFakeKeyEvent(Of(display), *up, False, CurrentTime);
    }
    XSync(Of(display), False);
    return true;
}

void OtherXClient::MovePointer(int x, int y)
{
    // Screen -1 is the one the pointer is on.
    XTestFakeMotionEvent(Of(display), -1, x, y, CurrentTime);
    XSync(Of(display), False);
}
