// The end of the program when its display server goes away under it.
//
// On X11 both the GUI thread (Qt finds the connection broken and calls exit)
// and the game thread (Xlib fails in the middle of a buffer swap, and its
// error handler calls exit) would end the process at once, and exit() run
// on two threads, or run while the other still draws, crashes in the static
// destructors. Without a display nothing can be shown any more, so the first
// thread to notice ends the process on the spot with status 1 (standard
// output flushed, one line on standard error) and no exit handlers; any
// other thread that notices waits for that end.
#pragma once

/// GUI thread, once the window's GL context exists and before the game
/// thread starts. Does nothing on a platform other than X11. Call it once.
void EndAtOnceWhenDisplayIsLost();

/// Any thread. Ends the process as above when the watched connection is
/// broken, and returns otherwise. Qt warns just before its GUI thread calls
/// exit on finding the connection broken, so the message handler calls this
/// for every warning: the exit hook alone comes too late when a library has
/// registered exit handlers after it (the GL driver's shader compiler does,
/// on the game thread's first frame), and those would run while the game
/// thread still draws.
void EndAtOnceIfDisplayIsLost();
