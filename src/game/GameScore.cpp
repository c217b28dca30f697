// GameScore: counting moves and play time, and publishing the counts.
#include "GameScore.h"

#include <cmath>

void GameScore::NewBoard(int columns, int rows)
{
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
    counts.moves = 0;
    counts.playedUs = 0;
    clockRunning = false;
    countedFromDeal = false;
    Publish();
}

void GameScore::TileTurnedUp(bool secondOfPair)
{
    clockRunning = true;
    if (secondOfPair)
        ++counts.moves;
    Publish();
}

void GameScore::Advance(float seconds, bool foreground)
{
    if (!clockRunning || !foreground || !(seconds > 0.0f))
        return;
    counts.playedUs += std::llround(static_cast<double>(seconds) * 1e6);
    Publish();
}

void GameScore::BoardCleared()
{
    clockRunning = false;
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
