// The best results per board size, each kept on its own: the fewest moves
// and the shortest play time a board of that size was cleared in. Kept
// between runs in the settings; only the three sizes of the menus have them.
#pragma once

#include "GameScore.h"

#include <cstdint>
#include <optional>

class SettingsStore;

struct BestResult {
    std::optional<int64_t> moves;
    std::optional<int64_t> playedMs;  ///< play time, milliseconds
};

/// Which of a cleared board's results beat the bests kept before.
struct NewBests {
    bool moves = false;
    bool time = false;
};

class BestResults {
public:
    explicit BestResults(SettingsStore& settings)
        : settings(settings)
    {}

    /// GUI thread. The bests kept for a board of columns by rows; none for a
    /// size the menus do not offer.
    BestResult For(int columns, int rows) const;
    /// GUI thread. Keeps whichever result of `board` beats the best of its
    /// size. A board not counted from its deal on beats nothing.
    NewBests Record(const ClearedBoard& board);

private:
    SettingsStore& settings;
};
