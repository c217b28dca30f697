// The tileset file-name rule and the stored name of a tileset.
#include "TilesetName.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char kEnding[] = ".ts";
constexpr size_t kEndingLength = sizeof kEnding - 1;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

/// The length of the valid UTF-8 sequence at text (1 to 4), or 0 when the
/// byte there starts none: a stray continuation, a cut sequence, an overlong
/// form, a surrogate or a code point above U+10FFFF.
size_t ValidSequenceLength(const unsigned char* text)
{
    const unsigned char lead = text[0];
    if (lead < 0x80)
        return 1;
    // The least and greatest second byte each lead allows; the rest of the
    // sequence takes any continuation byte.
    struct Lead {
        unsigned char first, last;
        size_t length;
        unsigned char secondLow, secondHigh;
    };
    static constexpr Lead kLeads[] = {
        {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
        {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
        {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
    };
    for (const Lead& form : kLeads) {
        if (lead < form.first || lead > form.last)
            continue;
        if (text[1] < form.secondLow || text[1] > form.secondHigh)
            return 0;
        for (size_t k = 2; k < form.length; ++k) {
            if (!IsContinuation(text[k]))
                return 0;  // also stops at the NUL
        }
        return form.length;
    }
    return 0;
}

}  // namespace

bool IsTilesetFileName(const char* leaf)
{
    const size_t length = strlen(leaf);
    if (length < kEndingLength + 1)
        return false;
    // strcmp takes the NUL with it: nothing may follow the ending.
    return strcmp(leaf + length - kEndingLength, kEnding) == 0;
}

bool TilesetNameOf(const char* leaf, char* name, size_t cap)
{
    const size_t length = strlen(leaf) - kEndingLength;
    if (length >= cap) {
        if (cap > 0)
            name[0] = '\0';
        return false;
    }
    memcpy(name, leaf, length);
    name[length] = '\0';
    return true;
}

std::string TilesetLabel(const char* name)
{
    std::string label;
    const auto* text = reinterpret_cast<const unsigned char*>(name);
    while (*text) {
        const size_t length = ValidSequenceLength(text);
        if (length > 0) {
            label.append(reinterpret_cast<const char*>(text), length);
            text += length;
            continue;
        }
        char escaped[5];
        snprintf(escaped, sizeof escaped, "\\x%02X", *text);
        label += escaped;
        ++text;
    }
    return label;
}
