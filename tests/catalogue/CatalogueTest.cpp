// The tileset catalogue on real folders: what is listed, in which order,
// what the console shows, and which tileset becomes current; with the
// player's own folder after the game's, duplicates, the limit shared by the
// two, and a folder that cannot be read.
#include "BoundedString.h"
#include "data.h"
#include "Platform.h"
#include "TempFolder.h"
#include "TilesetCatalogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class Catalogue : public testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedState();  // as at start-up
        ASSERT_FALSE(folder.Path().empty());
        ASSERT_TRUE(CopyBounded(chExePath, folder.Path().c_str()));
    }
    void TearDown() override { ResetSharedState(); }

    /// Runs the scan; returns its result and keeps its console output and
    /// what it wrote to standard error.
    bool Scan()
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool found = ScanTilesetFolders();
        FlushConsole();  // the console writes on its own thread
        console = testing::internal::GetCapturedStdout();
        errors = testing::internal::GetCapturedStderr();
        return found;
    }

    /// The tileset files in the order `where` lists them (the game's folder
    /// when not given).
    std::vector<std::string> ListedTilesetFiles(const TempFolder* where = nullptr) const
    {
        std::vector<std::string> names;
        ListFolder((where ? where : &folder)->Path().c_str(), [&](const char* leaf) {
            const std::string name = leaf;
            if (name.size() > 3 && name.ends_with(".ts"))
                names.push_back(name);
            return true;
        });
        return names;
    }

    static std::vector<std::string> Catalogued()
    {
        return std::vector<std::string>(chTilesets, chTilesets + nTilesets);
    }

    TempFolder folder;
    std::string console;
    std::string errors;
};

/// The names, without ".ts", of tileset files.
std::vector<std::string> Names(const std::vector<std::string>& files)
{
    std::vector<std::string> names;
    for (const std::string& file : files)
        names.push_back(file.substr(0, file.size() - 3));
    return names;
}

/// The catalogue with a folder of the player's own, as the game has it.
class PlayerCatalogue : public Catalogue {
protected:
    void SetUp() override
    {
        Catalogue::SetUp();
        ASSERT_FALSE(own.Path().empty());
        ASSERT_TRUE(CopyBounded(playerTilesetFolder, own.Path().c_str()));
    }

    static std::vector<std::string> FoldersOfEntries()
    {
        return std::vector<std::string>(tilesetFolders, tilesetFolders + nTilesets);
    }

    TempFolder own;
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
    const int32_t currentIndex = nTilesets - 1;
    const std::string current = chTilesets[currentIndex];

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

    std::vector<std::string> first32;
    for (const std::string& file : ListedTilesetFiles())
        if (first32.size() < 32)
            first32.push_back(file.substr(0, file.size() - 3));
    EXPECT_EQ(Catalogued(), first32);
    EXPECT_STREQ(chTilesets[kMaxTilesets - 1], first32.back().c_str());
}

TEST_F(Catalogue, LongestFileNameIsStoredWithoutItsEnding)
{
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
        const std::string path = c.folderExists ? other.Path() : other.Path() + "missing/";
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
    std::filesystem::current_path(folder.Path());
    chExePath[0] = '\0';  // the executable's folder could not be found

    const bool found = Scan();
    std::filesystem::current_path(before);

    EXPECT_FALSE(found);
    EXPECT_EQ(console, "Loading Tilesets...\nDone.\n\n");
}

TEST_F(PlayerCatalogue, ListsTheGamesOwnFirstThenThePlayers)
{
    for (const char* name : {"Shapes.ts", "Letters.ts"})
        folder.Write(name);
    for (const char* name : {"Cats.ts", "notes.txt", "Dogs.ts"})
        own.Write(name);

    ASSERT_TRUE(Scan());

    const std::vector<std::string> gameFiles = ListedTilesetFiles();
    const std::vector<std::string> ownFiles = ListedTilesetFiles(&own);
    std::vector<std::string> expectedNames = Names(gameFiles);
    for (const std::string& name : Names(ownFiles))
        expectedNames.push_back(name);
    std::string expectedConsole = "Loading Tilesets...\n";
    for (const auto* files : {&gameFiles, &ownFiles}) {
        for (const std::string& file : *files)
            expectedConsole += "\t" + file + "\n";
    }
    expectedConsole += "Done.\n\n";

    EXPECT_EQ(Catalogued(), expectedNames);
    EXPECT_EQ(console, expectedConsole);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(FoldersOfEntries(), (std::vector<std::string>{folder.Path(), folder.Path(), own.Path(), own.Path()}));
    EXPECT_STREQ(chCurrentTS, chTilesets[0]);
    EXPECT_EQ(std::string(currentTilesetFolder), folder.Path());

    // Picking one of the player's makes its folder the one to load from.
    SetCurrentTileset(3);
    EXPECT_EQ(std::string(currentTilesetFolder), own.Path());
    EXPECT_EQ(std::string(chCurrentTS), expectedNames[3]);
}

TEST_F(PlayerCatalogue, ANameInBothFoldersIsTheGamesOwnAndListedOnce)
{
    folder.Write("Shapes.ts");
    for (const char* name : {"Shapes.ts", "Mine.ts"})
        own.Write(name);

    ASSERT_TRUE(Scan());

    EXPECT_EQ(Catalogued(), (std::vector<std::string>{"Shapes", "Mine"}));
    EXPECT_EQ(FoldersOfEntries(), (std::vector<std::string>{folder.Path(), own.Path()}));
    EXPECT_EQ(console, "Loading Tilesets...\n\tShapes.ts\n\tMine.ts\nDone.\n\n");
    EXPECT_EQ(errors, "Kalvento: skipped " + own.Path() + "Shapes.ts: the game has a tileset of that name\n");
}

TEST_F(PlayerCatalogue, ThirtyTwoInAllTheGamesFirst)
{
    const struct {
        int inGame, inOwn;
    } cases[] = {{30, 5}, {32, 3}, {0, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.inGame) + " in the game's folder, " + std::to_string(c.inOwn) +
                     " in the player's");
        TempFolder game, mine;
        for (int i = 0; i < c.inGame; ++i)
            game.Write("game" + std::to_string(i) + ".ts");
        for (int i = 0; i < c.inOwn; ++i)
            mine.Write("own" + std::to_string(i) + ".ts");
        ASSERT_TRUE(CopyBounded(chExePath, game.Path().c_str()));
        ASSERT_TRUE(CopyBounded(playerTilesetFolder, mine.Path().c_str()));

        ASSERT_TRUE(Scan());

        std::vector<std::string> expected = Names(ListedTilesetFiles(&game));
        for (const std::string& name : Names(ListedTilesetFiles(&mine)))
            expected.push_back(name);
        expected.resize(kMaxTilesets);
        EXPECT_EQ(Catalogued(), expected);
    }
}

TEST_F(PlayerCatalogue, AFolderThatCannotBeReadIsSkippedWithOneLine)
{
    folder.Write("Shapes.ts");
    const std::string notAFolder = own.Path() + "file";
    own.Write("file");
    const std::string locked = own.Path() + "locked/";
    ASSERT_EQ(mkdir(locked.c_str(), 0), 0);
    const struct {
        const char* what;
        std::string path;
        int error;  // 0: no line at all
    } cases[] = {
        // Unreadable for every user, root too.
        {"a file in the folder's place", notAFolder + "/", ENOTDIR},
        // No folder of one's own yet: the usual case, and no news.
        {"no folder yet", own.Path() + "missing/", 0},
        {"no permission to read it", locked, EACCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.error == EACCES && geteuid() == 0) {
            // Root reads a folder whatever its permissions say. (Said
            // plainly: a skip mark would have CTest count the rows that ran
            // as not run.)
            std::cout << "Row \"" << c.what << "\" left out: root reads any folder\n";
            continue;
        }
        ASSERT_TRUE(CopyBounded(playerTilesetFolder, c.path.c_str()));

        ASSERT_TRUE(Scan());

        EXPECT_EQ(Catalogued(), std::vector<std::string>{"Shapes"});
        EXPECT_EQ(console, "Loading Tilesets...\n\tShapes.ts\nDone.\n\n");
        const std::string reason = std::error_code(c.error, std::generic_category()).message();
        EXPECT_EQ(errors, c.error == 0 ? "" : "Kalvento: could not list " + c.path + ": " + reason + "\n");
    }
    chmod(locked.c_str(), 0700);  // so that the folder can be removed
}

}  // namespace
