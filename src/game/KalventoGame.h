// The game object: the rules of a deal, a click and a pair, the per-update
// advance of every tile and of the wave field, and the game loop. The board
// is the shared one of data.h; the score of the board in play is kept here.
//
// Locking: the operations here take no lock. Callers on different threads
// hold boardLock around each call (Run does so for its own calls).
#pragma once

#include "GameScore.h"

#include <atomic>
#include <mutex>
#include <stop_token>

class LoopDisplay;
struct tagTile;

class KalventoGame {
public:
    // How many animation variants a state picks from at random; the view
    // draws one animation for each. A tile turned back while still opening
    // keeps its opening variant, so closing tiles come in as many variants
    // as opening ones, of which a face-up tile turned back picks the first
    // kClosingVariants.
    static constexpr int kOpeningVariants = 8;
    static constexpr int kClosingVariants = 6;
    static constexpr int kBounceVariants = 3;
    static constexpr int kVanishingVariants = 8;

    /// Sets the board to 5 by 4; deals nothing.
    KalventoGame();

    /// Deals a new board of nTilesX by nTilesY (reseeds rand from the clock).
    /// Precondition: nTilesX * nTilesY is even and at most 64. Game thread
    /// or GUI thread, holding boardLock.
    void InitGame();
    /// The click rule for the tile at (column, row); both must lie inside
    /// the board. GUI thread, holding boardLock.
    void Clicked(int column, int row);
    /// The pair check: marks exactly two candidates of the same face; with
    /// any other number of candidates it changes nothing. Holding boardLock.
    void CheckMatch();
    /// Advances every tile by `seconds` of real time (>= 0), then the wave
    /// field in equal steps of at most 0.04 s; may deal a new board. Game
    /// thread, holding boardLock.
    void UpdateState(float seconds);
    /// Kicks the wave field around (column, row), a cell inside the board,
    /// with `force`; no effect while bWaves is false. Holding boardLock.
    void Perturb(int column, int row, float force);
    /// Sets xWave, xWaveVel, yWave and yWaveVel of every tile in play to 0
    /// (the next-step fields are left alone). Holding boardLock.
    void ClearWaves();
    /// The game loop, on the game thread: returns once bStop is seen set.
    /// Takes boardLock around its own deal and updates, never around
    /// display calls (RenderFrame takes the GL lock, then boardLock).
    void Run(LoopDisplay& display);

    /// Asks the loop to stop after the pass under way and cuts short every
    /// wait of the loop's: its sleep until the next frame with Sync to
    /// Display on, and a swap waiting for a hidden window. Any thread.
    void RequestStop();
    /// Asks the loop to end for good: a stop that the start of a Run does not
    /// clear, so that it also ends a Run that has not begun yet, or begins
    /// later, right after its set-up and before its first frame. The
    /// application's shutdown asks this and then waits for the game thread,
    /// as Qt's threaded example does (prepareExit, quit, wait). Any thread.
    void RequestExit();
    /// What a wait on the game thread watches to return at once when a stop
    /// is requested. Any thread; valid for the Run under way or the next.
    std::stop_token StopToken();

    /// The stop request: set by RequestStop (setting it alone does not cut a
    /// wait short), cleared when Run starts unless RequestExit set it. Any
    /// thread.
    std::atomic<bool> bStop{false};

    /// Moves and play time on the board in play, fed by the rules above.
    /// Changed under boardLock; read from any thread through score.Read().
    GameScore score;

private:
    /// Clears bStop and starts a fresh stop request for the Run beginning,
    /// unless the loop is to end for good.
    void ClearStop();

    void AdvanceStates(float seconds);
    void AdvanceTile(tagTile& tile, int column, int row, float step);
    void TurnBackOpenTiles();
    int CountUnmatchedFaceUp() const;
    void StepWaves(float seconds);

    std::mutex stopLock;          // keeps RequestStop and ClearStop apart
    std::stop_source stopSource;  // under stopLock; one per Run
    bool exitRequested = false;   // under stopLock; set by RequestExit, never cleared
};

/// Entry of the thread "gameThread": runs game.Run(display) and returns 1.
int gameThread(KalventoGame& game, LoopDisplay& display);
