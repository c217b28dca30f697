// The open-files limit, checked before anything else opens a file: with too
// few descriptors left, the event loop's wakeup pipe or the display's socket
// fails deep inside Qt or GLib (a trap, or a wait that never ends), so the
// program says so in one line and ends with status 1 instead.
#pragma once

/// Descriptors the game must be able to open. It holds about 12 on X11 and
/// 15 on Wayland once running, and up to 18 while starting (plugins, fonts,
/// the GL driver, the pictures); the rest is room for a real GPU's driver,
/// a sanitizer and what the desktop's libraries may open later.
constexpr int kDescriptorsNeeded = 64;

/// Main thread, at the start of main, before anything opens a file. Raises
/// the soft limit of open files to the hard limit where it is lower, then
/// counts the descriptors still free under it. Returns true when at least
/// kDescriptorsNeeded are; otherwise writes one line on standard error saying
/// how many are free, under what limit, and returns false.
bool EnoughDescriptorsFree();
