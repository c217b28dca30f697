// The tileset file-name rule and the stored name of a tileset.
#include "app/TilesetName.h"

#include <cstring>

namespace {

constexpr char kEnding[] = ".ts";
constexpr size_t kEndingLength = sizeof kEnding - 1;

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
