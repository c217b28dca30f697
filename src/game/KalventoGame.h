// The game object: the rules of a deal, a click and a pair, the per-update
// advance of every tile and of the wave field, and the game loop. All state
// is the shared board of data.h.
//
// Locking: the operations here take no lock. Callers on different threads
// hold boardLock around each call (Run does so for its own calls).
#pragma once

#include <atomic>

class LoopDisplay;

class KalventoGame {
public:
    /// Sets the board to 5 by 4; deals nothing.
    KalventoGame();

    /// Deals a new board of nTilesX by nTilesY (reseeds rand from the clock).
    void InitGame();
    /// The click rule for the tile at (column, row), inside the board.
    void Clicked(int column, int row);
    /// The pair check: marks exactly two candidates of the same face.
    void CheckMatch();
    /// Advances every tile by `seconds` of real time, then one wave step.
    void UpdateState(float seconds);
    /// Kicks the wave field around (column, row) with `force`; no effect
    /// while bWaves is false.
    void Perturb(int column, int row, float force);
    /// The game loop, on the game thread: returns once bStop is seen set.
    void Run(LoopDisplay& display);

    /// Asks the loop to stop after the pass under way. Any thread.
    std::atomic<bool> bStop{false};

private:
    void AdvanceStates(float seconds);
    void StepWaves(float seconds);
};

/// Entry of the thread "gameThread": runs game.Run(display) and returns 1.
int gameThread(KalventoGame& game, LoopDisplay& display);
