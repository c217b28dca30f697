// Everything a frame reads, packed into words: two frames whose keys are equal
// draw the same picture. The view builds one as it draws and one when the
// game loop asks whether anything changed; comparing them costs a few
// hundred word compares.
#pragma once

#include "data.h"

#include <cstdint>

class FrameKey {
public:
    /// Empties the key for building anew.
    void Clear()
    {
        count = 0;
        overfull = false;
    }
    /// Appends a value (a float by its bits). A key that runs out of room
    /// stays unequal to every key, so it can only cause a redraw.
    void Add(uint32_t word);
    void Add(int32_t value) { Add(static_cast<uint32_t>(value)); }
    void Add(bool flag) { Add(static_cast<uint32_t>(flag)); }
    void Add(float value);

    /// Same words in the same order; false for an empty or overfull key.
    bool operator==(const FrameKey& other) const;

private:
    // A header of a dozen words, then at most eight per tile.
    static constexpr int kMaxWords = 16 + 8 * kBoardRows * kBoardColumns;
    uint32_t words[kMaxWords];
    int count = 0;
    bool overfull = false;
};
