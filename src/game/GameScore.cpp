// GameScore: counting moves and play time, and publishing the counts.
#include "GameScore.h"

#include "data.h"

#include <cassert>
#include <cmath>

// Changes a working set of counts under boardLock, then copies it whole into a second set that
// Read returns under its own lock. NewBoard or Restart zeroes the count, TileTurnedUp starts the
// clock, Advance adds time while it runs, and BoardCleared stops it and keeps the result.
void GameScore::NewBoard(int columns, int rows)
{
    assert(boardLock.HeldByThisThread());
    counts.columns = columns;
    counts.rows = rows;
    counts.moves = 0;
    counts.playedUs = 0;
    clockRunning = false;
    countedFromDeal = true;
    Publish();
}

void GameScore::Restart()
{
    assert(boardLock.HeldByThisThread());
    counts.moves = 0;
    counts.playedUs = 0;
    clockRunning = false;
    countedFromDeal = false;
    Publish();
}

void GameScore::TileTurnedUp(bool secondOfPair)
{
    assert(boardLock.HeldByThisThread());
    clockRunning = true;
    if (secondOfPair)
        ++counts.moves;
    Publish();
}

void GameScore::Advance(float seconds, bool foreground)
{
    assert(boardLock.HeldByThisThread());
    // The negated test turns away NaN as well as zero and negative times.
    if (!clockRunning || !foreground || !(seconds > 0.0f))
        return;
    counts.playedUs += std::llround(static_cast<double>(seconds) * 1e6);
    Publish();
}

void GameScore::BoardCleared()
{
    assert(boardLock.HeldByThisThread());
    clockRunning = false;
    // Stored apart from the running counts, so the next NewBoard can zero those without losing
    // this result.
    counts.lastCleared = {counts.columns, counts.rows, counts.moves, counts.playedUs, countedFromDeal};
    ++counts.boardsCleared;
    Publish();
}

ScoreReading GameScore::Read() const
{
    std::lock_guard hold(publishedLock);
    return published;
}

void GameScore::Publish()
{
    std::lock_guard hold(publishedLock);
    published = counts;
}
