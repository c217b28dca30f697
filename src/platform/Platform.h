// The services the game takes from its platform, one line of contract each.
// Nothing here names Qt or EGL: the game model and the renderer see only this
// header (and GLView.h); the Qt and EGL implementations sit behind it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stop_token>
#include <string_view>
#include <thread>

// --- Process -----------------------------------------------------------------

/// Main thread, first thing in main, before anything opens a file. Opens
/// /dev/null on each of descriptors 0 to 2 that is closed, so that no file or
/// connection opened later (the display's, say) takes the place of a standard
/// stream; and ignores SIGPIPE, so that a reader of the console going away
/// costs only the lines it would have read.
void PrepareStandardStreams();

// --- Clock -------------------------------------------------------------------

/// Any thread. Microseconds on a steady clock: never runs backwards.
int64_t real_time_clock_usecs();

/// Any thread. Sleeps until real_time_clock_usecs() reaches `deadline`, or
/// returns as soon as `stop` is requested. Returns false when stopped.
bool SleepUntil(int64_t deadline, std::stop_token stop);

// --- Threads -----------------------------------------------------------------

/// Any thread. Starts `entry` on a new thread whose name (as `top` and
/// debuggers show it) is `name`, cut to the kernel's 15 characters. When the
/// system will not start another thread, says why on standard error and
/// returns a thread that is not joinable; `entry` is not run.
std::thread SpawnThread(const char* name, std::function<void()> entry);

// --- Console -----------------------------------------------------------------

enum class ConsoleStream { Output = 1, Errors = 2 };  ///< standard output, standard error

/// Any thread; never waits for the stream. Queues the pieces, joined, for the
/// stream; a writer thread writes them in the order they were queued (both
/// streams in one order). Text is written as it is, never used as a format.
/// While the stream cannot take it, up to 64 KiB wait; beyond that text is
/// dropped, and the next text that fits is preceded by a line counting the
/// drops. A stream that has no reader any more loses its text quietly.
void PrintToConsole(ConsoleStream stream, std::initializer_list<std::string_view> pieces);

/// Any thread. Waits, at most `limitMs` milliseconds, until the text queued
/// so far has been written. Returns true when it has.
bool FlushConsole(int limitMs = 2000);

// --- Alert and quit request --------------------------------------------------

/// Any thread. A modal box with a title, a text and one button; returns when
/// the button has been pressed. Works before the event loop runs. From a
/// thread other than the GUI thread the box is still shown on the GUI thread
/// and the caller waits for it; once shutdown has begun it returns at once.
/// Never call it holding the GL lock from another thread: the GUI thread may
/// be waiting for that lock and could then never show the box.
void ShowAlert(const char* title, const char* text, const char* button);

/// Any thread. Queues a request to end the application's event loop; works
/// before the loop runs (the loop then ends as soon as it starts).
void PostQuitRequest();

/// Implementations of the two services above. The shell installs the real
/// ones at start-up; tests install recorders. Until one is installed, alerts
/// go to standard error and quit requests are dropped.
using AlertHandler = std::function<void(const char* title, const char* text, const char* button)>;
using QuitHandler = std::function<void()>;
void SetAlertHandler(AlertHandler handler);
void SetQuitHandler(QuitHandler handler);

// --- Files -------------------------------------------------------------------

/// Any thread. The absolute folder of the running executable, ending in '/',
/// written into out (capacity cap). Returns false, leaving out empty, when
/// the folder cannot be found or does not fit.
bool ExecutableFolder(char* out, size_t cap);

/// Any thread. The folder of the player's own tilesets, ending in '/', written
/// into out (capacity cap): $XDG_DATA_HOME/kalvento/tilesets/, or
/// ~/.local/share/kalvento/tilesets/ where XDG_DATA_HOME is unset, empty or
/// not absolute (the home folder is $HOME when absolute, else the password
/// database's). The folder need not exist. Returns false, leaving out empty,
/// when no home folder is known or the path does not fit.
bool PlayerTilesetFolder(char* out, size_t cap);

/// Any thread. Calls visit with the leaf name of each entry of the folder at
/// path ("." and ".." are not entries), in the order the file system returns
/// them, until visit returns false or the entries run out. Returns false, with
/// errno saying why, when the folder can't be opened.
bool ListFolder(const char* path, const std::function<bool(const char* leaf)>& visit);
