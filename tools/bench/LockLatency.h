// How long the GUI thread waits for the GL lock while the game thread draws
// flat out: a render thread runs the game path back to back and this thread
// takes the lock (alone, or for a whole PickTile) every 50 ms.
#pragma once

#include "BenchReport.h"

class GameSource;

/// Main thread; `game` must be prepared (8x8 Spotlight for the figures we
/// quote) and not in use by any other thread. Runs for about `seconds`.
LockLatency MeasureLockLatency(GameSource& game, double seconds);
