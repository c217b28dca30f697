// Which leaf names are tilesets, and what name the catalogue stores for them.
#include "TilesetName.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

namespace {

TEST(TilesetName, RuleTakesExactLowerCaseEndingOnly)
{
    // clang-format off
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
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(IsTilesetFileName(c.leaf), c.taken) << '"' << c.leaf << '"';
}

TEST(TilesetName, StoredNameDropsOnlyTheLastThreeCharacters)
{
    // clang-format off
    const struct {
        const char* leaf;
        const char* name;
    } cases[] = {
        {"a.ts", "a"},
        {"c.d.ts", "c.d"},
        {"100%.ts", "100%"},
        {"x.ts.ts", "x.ts"},
    };
    // clang-format on
    for (const auto& c : cases) {
        char name[256];
        ASSERT_TRUE(TilesetNameOf(c.leaf, name, sizeof name)) << c.leaf;
        EXPECT_STREQ(name, c.name);
    }
}

TEST(TilesetName, LongestLeafGivesA252CharacterName)
{
    const std::string leaf = std::string(252, 'n') + ".ts";  // 255, the longest leaf name
    char name[256];
    ASSERT_TRUE(TilesetNameOf(leaf.c_str(), name, sizeof name));
    EXPECT_EQ(std::string(name), std::string(252, 'n'));
}

TEST(TilesetName, NameThatDoesNotFitIsRefusedNotCut)
{
    char name[4] = "old";
    EXPECT_FALSE(TilesetNameOf("abcd.ts", name, sizeof name));
    EXPECT_STREQ(name, "");
    EXPECT_TRUE(TilesetNameOf("abc.ts", name, sizeof name));
    EXPECT_STREQ(name, "abc");
}

TEST(TilesetLabel, ValidUtf8ShowsAsItIsAndEveryOtherByteAsItsHexCode)
{
    // clang-format off
    const struct {
        const char* name;
        const char* label;
    } cases[] = {
        {"Shapes", "Shapes"},
        {"Caf\xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x90\xB1", "Caf\xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x90\xB1"},
        {"Caf\xE9", "Caf\\xE9"},                         // Latin-1
        {"\xFF\xFE\xC3(", "\\xFF\\xFE\\xC3("},           // a lead byte without its continuation
        {"a\x80z", "a\\x80z"},                           // a stray continuation byte
        {"end\xE6\xBC", "end\\xE6\\xBC"},                // a sequence cut by the end of the name
        {"\xC0\xAF", "\\xC0\\xAF"},                      // an overlong '/'
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},             // a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},    // beyond U+10FFFF
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},        // U+10FFFF itself
        {"100% R&D", "100% R&D"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(TilesetLabel(c.name), c.label) << c.name;
}

TEST(TilesetLabel, NamesThatDifferOnlyInInvalidBytesStayApart)
{
    const char* names[] = {"set\x80", "set\x81", "set\xFE", "set\xFF", "set\xC3", "set\xE9"};
    std::set<std::string> labels;
    for (const char* name : names)
        labels.insert(TilesetLabel(name));
    EXPECT_EQ(labels.size(), std::size(names));
}

}  // namespace
