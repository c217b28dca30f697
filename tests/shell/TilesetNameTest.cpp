// Which leaf names are tilesets, and what name the catalogue stores for them.
#include "app/TilesetName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs tables of leaf names through IsTilesetFileName and TilesetNameOf and compares the answers.
// The first takes just a leaf, while the second also fills a buffer of the caller's, so its tests
// cover sizes as well as text.
TEST(TilesetName, RuleTakesExactLowerCaseEndingOnly)
{
    const struct {
        const char* leaf;
        bool taken;
    } cases[] = {
        {"a.ts", true},
        {"c.d.ts", true},
        {"100%.ts", true},
        {"..ts", true},       // one character before the ending is enough
        {".ts", false},       // nothing before the ending
        {"ts", false},
        {"", false},
        {"a.TS", false},
        {"a.Ts", false},
        {"a.tsx", false},
        {"a.ts.bak", false},
        {"a.ts ", false},
        {"ats", false},
        {".", false},
        {"..", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTilesetFileName(c.leaf), c.taken) << '"' << c.leaf << '"';
}

TEST(TilesetName, StoredNameDropsOnlyTheLastThreeCharacters)
{
    const struct {
        const char* leaf;
        const char* name;
    } cases[] = {
        {"a.ts", "a"},
        {"c.d.ts", "c.d"},
        {"100%.ts", "100%"},
        {"x.ts.ts", "x.ts"},
    };
    for (const auto& c : cases) {
        char name[256];
        // Stops the test on a refusal, before the comparison reads a buffer that starts out unset.
        ASSERT_TRUE(TilesetNameOf(c.leaf, name, sizeof name)) << c.leaf;
        EXPECT_STREQ(name, c.name);
    }
}

TEST(TilesetName, LongestLeafGivesA252CharacterName)
{
    // The 252 characters left after the ending need 253 bytes with their terminator, so they fit
    // in 256.
    const std::string leaf = std::string(252, 'n') + ".ts";  // 255, the longest leaf name
    char name[256];
    ASSERT_TRUE(TilesetNameOf(leaf.c_str(), name, sizeof name));
    EXPECT_EQ(std::string(name), std::string(252, 'n'));
}

TEST(TilesetName, NameThatDoesNotFitIsRefusedNotCut)
{
    // "abcd" needs 5 bytes with its terminator, one more than there are. Starting from "old" shows
    // that a refusal empties the buffer.
    char name[4] = "old";
    EXPECT_FALSE(TilesetNameOf("abcd.ts", name, sizeof name));
    EXPECT_STREQ(name, "");
    EXPECT_TRUE(TilesetNameOf("abc.ts", name, sizeof name));
    EXPECT_STREQ(name, "abc");
}

}  // namespace
