// FrameKey: a bounded list of words.
#include "FrameKey.h"

#include <bit>
#include <cstring>

void FrameKey::Add(uint32_t word)
{
    if (count == kMaxWords) {
        overfull = true;
        return;
    }
    words[count++] = word;
}

void FrameKey::Add(float value)
{
    // By bits, 0.0f and -0.0f count as different, while a NaN equals an identical NaN.
    Add(std::bit_cast<uint32_t>(value));
}

bool FrameKey::operator==(const FrameKey& other) const
{
    if (count == 0 || overfull || other.overfull || count != other.count)
        return false;
    // Words past count may be unset or left from before Clear, so they stay out of the comparison.
    return memcmp(words, other.words, static_cast<size_t>(count) * sizeof words[0]) == 0;
}
