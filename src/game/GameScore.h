// The player's score on the board in play: moves (pairs turned up), the play
// time and the result of the last board cleared. The rules feed it; the
// shell's score bar reads it. No Qt, no GL.
//
// Threads: the counts change under boardLock, from the click rule (GUI
// thread) and the update (game thread). Each change is published as a copy
// under a small lock of its own, so a reader never waits behind a frame.
#pragma once

#include <cstdint>
#include <mutex>

/// The result of a board played to its end.
struct ClearedBoard {
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t moves = 0;
    int64_t playedUs = 0;          ///< play time, microseconds
    bool countedFromDeal = false;  ///< counted from the deal on: may be a best result
};

/// What the score bar shows.
struct ScoreReading {
    int32_t columns = 0;  ///< the board being counted
    int32_t rows = 0;
    int32_t moves = 0;          ///< pairs turned up on it so far
    int64_t playedUs = 0;       ///< play time on it so far, microseconds
    int32_t boardsCleared = 0;  ///< boards cleared since the program began; lastCleared is the latest
    ClearedBoard lastCleared;
};

class GameScore {
public:
    /// Holding boardLock. A new deal of columns by rows: no moves, no time,
    /// and the clock waits for the first tile turned up.
    void NewBoard(int columns, int rows);
    /// Holding boardLock. Counts from zero again on the board as it lies
    /// (its faces were replaced); a board counted so sets no best result.
    void Restart();
    /// Holding boardLock. A tile began to turn up; `secondOfPair` when it is
    /// the second tile of the player's turn, which makes one move. Starts
    /// the clock on a fresh count.
    void TileTurnedUp(bool secondOfPair);
    /// Holding boardLock. `seconds` (>= 0) of real time have passed; they
    /// count while the clock runs and the game is in the foreground.
    void Advance(float seconds, bool foreground);
    /// Holding boardLock. The board's last pair has gone: its result becomes
    /// lastCleared. The next NewBoard starts the next count.
    void BoardCleared();

    /// Any thread, no lock held or needed: the counts as last changed.
    ScoreReading Read() const;

private:
    void Publish();

    // Under boardLock.
    ScoreReading counts;
    bool clockRunning = false;     // from the first tile turned up until the board is cleared
    bool countedFromDeal = false;  // no Restart since the deal

    mutable std::mutex publishedLock;  // keeps a reader's copy whole
    ScoreReading published;            // under publishedLock
};
