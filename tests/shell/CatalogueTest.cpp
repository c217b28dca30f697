// The tileset catalogue on real folders: what is listed, in which order,
// what the console shows, and which tileset becomes current.
#include "app/KalventoApp.h"
#include "game/data.h"
#include "platform/BoundedString.h"
#include "platform/Platform.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Points chExePath at a fresh folder, where LoadTilesets then looks for tilesets. The catalogue is
// kept in globals (chTilesets, nTilesets, chCurrentTS, dwCurrentTS), so they are reset before and
// after each test; otherwise one test's list would leak into the next.
class Catalogue : public testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedState();  // as at start-up
        ASSERT_FALSE(folder.Path().empty());
        ASSERT_TRUE(CopyBounded(chExePath, folder.Path().c_str()));
    }
    void TearDown() override { ResetSharedState(); }

    /// Runs the scan; returns its result and keeps its console output.
    bool Scan()
    {
        testing::internal::CaptureStdout();
        const bool found = KalventoApp::LoadTilesets();
        FlushConsole();  // the console writes on its own thread
        console = testing::internal::GetCapturedStdout();
        return found;
    }

    /// The tileset files in the order the folder lists them.
    std::vector<std::string> ListedTilesetFiles() const
    {
        // The order of a folder listing is up to the file system, so expectations are built from
        // the same listing instead of being written down. The length check drops a bare ".ts",
        // which has no name before its ending.
        std::vector<std::string> names;
        ListFolder(folder.Path().c_str(), [&](const char* leaf) {
            const std::string name = leaf;
            if (name.size() > 3 && name.ends_with(".ts"))
                names.push_back(name);
            return true;
        });
        return names;
    }

    static std::vector<std::string> Catalogued()
    {
        // Copies just the first nTilesets entries; anything behind them is not part of the list.
        return std::vector<std::string>(chTilesets, chTilesets + nTilesets);
    }

    TempFolder folder;
    std::string console;
};

TEST_F(Catalogue, TakesOnlyExactTilesetNamesInListingOrder)
{
    for (const char* name : {"a.ts", "b.TS", ".ts", "x.tsx", "y.ts.bak", "c.d.ts", "100%.ts"})
        folder.Write(name);

    ASSERT_TRUE(Scan());

    std::string expectedConsole = "Loading Tilesets...\n";
    std::vector<std::string> expectedNames;
    for (const std::string& file : ListedTilesetFiles()) {
        expectedConsole += "\t" + file + "\n";
        // Cuts the three characters of ".ts" and nothing more: "c.d.ts" becomes "c.d".
        expectedNames.push_back(file.substr(0, file.size() - 3));
    }
    expectedConsole += "Done.\n\n";

    ASSERT_EQ(expectedNames.size(), 3u);  // a, c.d and 100%
    EXPECT_EQ(Catalogued(), expectedNames);
    EXPECT_EQ(console, expectedConsole);  // "100%.ts" printed as it is
}

TEST_F(Catalogue, FirstListedBecomesCurrent)
{
    for (const char* name : {"one.ts", "two.ts", "three.ts"})
        folder.Write(name);

    ASSERT_TRUE(Scan());

    ASSERT_EQ(nTilesets, 3);
    EXPECT_EQ(dwCurrentTS, 0);
    EXPECT_STREQ(chCurrentTS, chTilesets[0]);
}

TEST_F(Catalogue, ScanningAgainKeepsTheCurrentTilesetWhileItIsListed)
{
    // The current one is the last listed, so that falling back to the first
    // would show. Gone before the second scan, the first listed takes over.
    for (const char* name : {"one.ts", "two.ts", "three.ts"})
        folder.Write(name);
    ASSERT_TRUE(Scan());
    // With three files this is index 2, which lies past the end once one file is gone and two
    // remain.
    const int32_t currentIndex = nTilesets - 1;
    const std::string current = chTilesets[currentIndex];

    // The order of the rounds matters: the second deletes the file that the first needs.
    for (const bool currentGone : {false, true}) {
        SCOPED_TRACE(currentGone ? "current file gone" : "current file still there");
        ASSERT_TRUE(CopyBounded(chCurrentTS, current.c_str()));  // as the Tileset menu leaves it
        dwCurrentTS = currentIndex;
        if (currentGone)
            std::filesystem::remove(folder.Path() + current + ".ts");

        ASSERT_TRUE(Scan());

        const std::vector<std::string> names = Catalogued();
        const std::string expected = currentGone ? names.front() : current;
        ASSERT_EQ(names.size(), currentGone ? 2u : 3u);
        EXPECT_STREQ(chCurrentTS, expected.c_str());
        // The index is checked against the new list before it is used; a stale 2 would read past
        // two names.
        ASSERT_GE(dwCurrentTS, 0);
        ASSERT_LT(dwCurrentTS, nTilesets);
        EXPECT_EQ(names[dwCurrentTS], expected);
    }
}

TEST_F(Catalogue, ListsAtMost32OfFortyInListingOrder)
{
    for (int i = 0; i < 40; ++i)
        folder.Write("set" + std::to_string(i) + ".ts");

    ASSERT_TRUE(Scan());

    // Which 32 of the 40 are taken depends on the listing, not on the numbers in the names.
    std::vector<std::string> first32;
    for (const std::string& file : ListedTilesetFiles())
        if (first32.size() < 32)
            first32.push_back(file.substr(0, file.size() - 3));
    EXPECT_EQ(Catalogued(), first32);
    // The last slot of the table must be filled too, which also ties the 32 used here to
    // kMaxTilesets.
    EXPECT_STREQ(chTilesets[kMaxTilesets - 1], first32.back().c_str());
}

TEST_F(Catalogue, LongestFileNameIsStoredWithoutItsEnding)
{
    // 252 + 3 = 255, the longest file name that common Linux file systems accept.
    const std::string file = std::string(252, 'L') + ".ts";  // 255 characters
    folder.Write(file);

    ASSERT_TRUE(Scan());

    ASSERT_EQ(nTilesets, 1);
    EXPECT_EQ(std::string(chTilesets[0]), std::string(252, 'L'));
    EXPECT_EQ(console, "Loading Tilesets...\n\t" + file + "\nDone.\n\n");
}

TEST_F(Catalogue, NoTilesetMeansFalseAndAnEmptyCurrentName)
{
    const struct {
        const char* what;
        std::vector<std::string> files;
        bool folderExists;
    } cases[] = {
        {"empty folder", {}, true},
        {"no name passes", {"a.TS", ".ts", "b.tsx", "TileBack.rgb"}, true},
        {"folder gone", {}, false},
    };
    for (const auto& c : cases) {
        TempFolder other;
        for (const std::string& file : c.files)
            other.Write(file);
        // A name inside a new, empty folder is sure not to exist.
        const std::string path = c.folderExists ? other.Path() : other.Path() + "missing/";
        // Replaces the folder set by the fixture for this round.
        ASSERT_TRUE(CopyBounded(chExePath, path.c_str()));

        EXPECT_FALSE(Scan()) << c.what;
        EXPECT_EQ(console, "Loading Tilesets...\nDone.\n\n") << c.what;
        EXPECT_EQ(nTilesets, 0) << c.what;
        EXPECT_EQ(dwCurrentTS, 0) << c.what;
        EXPECT_STREQ(chCurrentTS, "") << c.what;
    }
}

TEST_F(Catalogue, UnknownFolderListsNothingRatherThanTheWorkingFolder)
{
    folder.Write("here.ts");
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder now holds a tileset, so a scan that took the empty path for the current
    // folder would find here.ts.
    std::filesystem::current_path(folder.Path());
    chExePath[0] = '\0';  // the executable's folder could not be found

    const bool found = Scan();
    // Restored before the checks and before the temporary folder goes away, since the working
    // folder is shared by the whole process and later tests would inherit it.
    std::filesystem::current_path(before);

    EXPECT_FALSE(found);
    EXPECT_EQ(console, "Loading Tilesets...\nDone.\n\n");
}

}  // namespace
