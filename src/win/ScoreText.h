// The score bar's texts, in the words the player reads: the counts line and
// the line that says how a cleared board went.
#pragma once

#include "BestResults.h"
#include "GameScore.h"

#include <QString>

#include <cstdint>

/// Any thread. A play time of `us` microseconds as minutes and whole
/// seconds, "0:07", "12:34", with hours once past an hour, "1:02:03".
QString PlayTimeText(int64_t us);

/// Any thread. "Moves: 7   Time: 0:32   Best: 12 moves, 1:05", with
/// "Best: –" until the board's size has a best result.
QString ScoreLine(const ScoreReading& score, const BestResult& best);

/// Any thread. "Cleared in 14 moves, 1:02", followed by what was new:
/// " — a new best time!", " — a new best for moves!" or both together.
QString ClearedLine(const ClearedBoard& board, NewBests news);
