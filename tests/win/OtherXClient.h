// Another client of the test's X server, doing what a window manager or a
// user would: gives the keyboard focus to any window, owns a window of its
// own to give it to, and types and moves the pointer through the XTEST
// extension, as real input. Xlib stays in the .cpp: its macros clash with C++.
#pragma once

#include <initializer_list>

class OtherXClient {
public:
    OtherXClient();
    ~OtherXClient();
    OtherXClient(const OtherXClient&) = delete;
    OtherXClient& operator=(const OtherXClient&) = delete;

    bool Connected() const { return display != nullptr; }
    /// Gives the focus to the X window `window` (a WId).
    void Focus(unsigned long window);
    /// Gives the focus to this client's own window, mapped on first use.
    void FocusOwnWindow();
    /// Presses and releases each key in turn, to whatever window has the
    /// focus. A key is an X keysym name ("Home", "space", "Return", "m"),
    /// optionally after "ctrl+" or "alt+". False if a name is unknown or the
    /// server has no XTEST.
    bool Type(std::initializer_list<const char*> keys);
    /// Moves the pointer to (x, y), pixels on the screen.
    void MovePointer(int x, int y);

private:
    void* display;          // Display*
    unsigned long own = 0;  // Window, 0 until made
};
