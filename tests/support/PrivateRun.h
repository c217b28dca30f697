// Test programs that open a window and keep settings run in a world of their
// own also when started by hand: through tests/run-private.sh, as CTest
// starts them, so they read fonts of their own choosing (DejaVu Sans alone,
// with a cache of its own) and keep settings, caches and temporary files in
// a private folder, never in the user's.
#pragma once

/// Main thread, first thing in main(). Returns at once under the runner; a
/// program started without it starts itself again through it, with the same
/// arguments, and does not return. Returns false (after saying why) when it
/// could not.
bool RunPrivately(char** argv);
