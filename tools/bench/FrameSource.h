// What the benchmark times: something that draws and shows frames of a
// board. The floor, the reference frame and the game's own path implement
// it, so all three run under the same timing loop.
#pragma once

#include "BoardMode.h"

class FrameSource {
public:
    virtual ~FrameSource() = default;

    /// Sets up the display (and the board, for the game) for `mode`.
    virtual void Prepare(const BoardMode& mode) = 0;
    /// Before a timed run: takes whatever the run needs (a current context).
    virtual void Begin() {}
    /// Draws and shows frame number `frame` (0, 1, ... within one run).
    virtual void DrawFrame(int frame) = 0;
    /// After a timed run: gives back what Begin took.
    virtual void End() {}
};
