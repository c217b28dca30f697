// Another client of the test's X server, doing what a window manager or a
// user would: gives the keyboard focus to any window, and owns a window of
// its own to give it to. Xlib stays in the .cpp: its macros clash with C++.
#pragma once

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

private:
    void* display;            // Display*
    unsigned long own = 0;    // Window, 0 until made
};
