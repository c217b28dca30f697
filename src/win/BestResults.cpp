// BestResults: the settings keys of each board size, and the comparison.
#include "BestResults.h"

#include "SettingsStore.h"

#include <string>

namespace {

// "Best5x4/Moves", "Best5x4/Milliseconds"; empty for a size without bests.
std::string GroupOf(int columns, int rows)
{
    if ((columns == 5 && rows == 4) || (columns == 6 && rows == 6) || (columns == 8 && rows == 8))
        return "Best" + std::to_string(columns) + "x" + std::to_string(rows) + "/";
    return {};
}

}  // namespace

BestResult BestResults::For(int columns, int rows) const
{
    const std::string group = GroupOf(columns, rows);
    if (group.empty())
        return {};
    BestResult best{settings.Count((group + "Moves").c_str()), settings.Count((group + "Milliseconds").c_str())};
    // No board is cleared without a move or in no time: a hand-edited 0
    // would stand for ever.
    if (best.moves == 0)
        best.moves.reset();
    if (best.playedMs == 0)
        best.playedMs.reset();
    return best;
}

NewBests BestResults::Record(const ClearedBoard& board)
{
    const std::string group = GroupOf(board.columns, board.rows);
    if (group.empty() || !board.countedFromDeal)
        return {};
    const BestResult best = For(board.columns, board.rows);
    const int64_t playedMs = board.playedUs / 1000;
    NewBests news;
    news.moves = !best.moves || board.moves < *best.moves;
    news.time = !best.playedMs || playedMs < *best.playedMs;
    if (news.moves)
        settings.Keep((group + "Moves").c_str(), board.moves, "the best result");
    if (news.time)
        settings.Keep((group + "Milliseconds").c_str(), static_cast<qlonglong>(playedMs), "the best result");
    return news;
}
