// Whether the program has a display to open, asked before Qt starts: Qt
// itself answers a missing display by aborting (a core dump where those are
// on), so the program says so in one line and ends with status 1 instead.
#pragma once

/// Main thread, before the QApplication is made. True when Qt will find a
/// display: a platform named by QT_QPA_PLATFORM or -platform is taken on
/// trust (Qt answers for it), otherwise an X server at DISPLAY or a Wayland
/// compositor at WAYLAND_DISPLAY must accept a connection (the X one is
/// kept open, idle, to the end of the process). Otherwise writes one line on
/// standard error saying that no display could be opened, with what DISPLAY
/// and WAYLAND_DISPLAY hold, and returns false.
bool DisplayCanBeOpened(int argc, char** argv);
