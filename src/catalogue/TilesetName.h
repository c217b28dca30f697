// The rule that makes a file in the game's folder a tileset, and the name the
// catalogue stores for it. Pure string work, so the rule can be tested and
// fuzzed without a folder.
#pragma once

#include <cstddef>
#include <string>

/// Any thread. True when `leaf` (a NUL-terminated leaf name) is at least four
/// characters long and ends in exactly ".ts": lower case, with nothing after
/// it. So "a.ts" is a tileset; ".ts", "a.TS", "a.tsx" and "a.ts.bak" are not.
bool IsTilesetFileName(const char* leaf);

/// Any thread. Writes the tileset name of `leaf` (which must pass
/// IsTilesetFileName) into `name` (capacity `cap`): the leaf less its last
/// three characters, so "c.d.ts" gives "c.d". Returns false, leaving `name`
/// empty, when that name does not fit.
bool TilesetNameOf(const char* leaf, char* name, size_t cap);

/// Any thread. The text that shows tileset `name` to the user, in UTF-8: the
/// name itself where it is valid UTF-8, and each byte that is not part of a
/// valid sequence as "\xNN" (two upper-case hex digits), so that names which
/// differ only in such bytes still look different.
std::string TilesetLabel(const char* name);
