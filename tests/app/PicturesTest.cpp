// The start-up pictures on real folders: which alerts a missing file gives,
// in which order, and what the buffers hold when the files are there.
#include "AlertRecorder.h"
#include "BoundedString.h"
#include "data.h"
#include "KalventoApp.h"
#include "PictureFile.h"
#include "Platform.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs KalventoApp::LoadTextures on temporary folders and checks its result, alerts, quit
// requests, console text and texture buffers. Each test points the global chExePath at a folder,
// fills that folder or leaves it bare, and calls Load. The recorder gathers alerts while Load
// captures the console. Paths are joined by plain appending, so a folder's path has to end in a
// slash.
const RecordedAlert kNoTileBack{"Error", "Could not find Tile Back texture.", "Oh crap..."};
const RecordedAlert kNoBackground{"Error", "Could not find Background texture.", "Oh crap..."};

/// A picture file: a header of 32 'H' bytes, then pixel bytes counting up.
std::string PictureFileOf(size_t pixelBytes)
{
    std::string contents(kPictureHeaderBytes, 'H');
    // 251 is prime, so 251 neighbouring bytes all differ (i = 36 gives 252 % 251 = 1) and a read
    // starting a few bytes off fails the comparison.
    for (size_t i = 0; i < pixelBytes; ++i)
        contents += static_cast<char>(i * 7 % 251);
    return contents;
}

class Pictures : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CopyBounded(chExePath, folder.Path().c_str())); }

    // Replaces the console text on each call, but alerts and quit requests add up in the recorder
    // until a test clears them.
    bool Load()
    {
        testing::internal::CaptureStdout();
        const bool loaded = KalventoApp::LoadTextures();
        FlushConsole();  // the console writes on its own thread
        console = testing::internal::GetCapturedStdout();
        return loaded;
    }

    TempFolder folder;
    AlertRecorder recorder;
    std::string console;
};

TEST_F(Pictures, EachMissingFileGivesItsAlertAndQuitRequestInOrder)
{
    const struct {
        bool tileBack, background;
        std::vector<RecordedAlert> alerts;
    } cases[] = {
        {false, false, {kNoTileBack, kNoBackground}},
        {false, true, {kNoTileBack}},
        {true, false, {kNoBackground}},
        {true, true, {}},
    };
    // The recorder outlives each row: uncleared, the second row would see three alerts instead of
    // one.
    for (const auto& c : cases) {
        TempFolder other;
        if (c.tileBack)
            other.Write("TileBack.rgb", PictureFileOf(kTileBackBytes));
        if (c.background)
            other.Write("Background.rgb", PictureFileOf(kBackgroundBytes));
        ASSERT_TRUE(CopyBounded(chExePath, other.Path().c_str()));
        recorder.alerts.clear();
        recorder.quitRequests = 0;

        EXPECT_EQ(Load(), c.alerts.empty());
        EXPECT_EQ(recorder.alerts, c.alerts);
        EXPECT_EQ(recorder.quitRequests, static_cast<int>(c.alerts.size()));
        // Both paths are printed, found or not.
        EXPECT_EQ(console,
                  "Pathname:  " + other.Path() + "TileBack.rgb\n" + "Pathname:  " + other.Path() + "Background.rgb\n");
    }
}

TEST_F(Pictures, BuffersHoldThePixelsAfterTheHeader)
{
    const std::string tileBack = PictureFileOf(kTileBackBytes);
    const std::string background = PictureFileOf(kBackgroundBytes) + "trailing bytes are ignored";
    folder.Write("TileBack.rgb", tileBack);
    folder.Write("Background.rgb", background);

    ASSERT_TRUE(Load());

    // Stops the test here on a null buffer, before the comparisons below read through it.
    ASSERT_NE(pTileTexture, nullptr);
    ASSERT_NE(pBackTexture, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pTileTexture), kTileBackBytes), tileBack.substr(32));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pBackTexture), kBackgroundBytes),
              background.substr(32, kBackgroundBytes));
}

// The file name makes 250 + 12 = 262 characters. This folder is never created, so the alerts alone
// would not show that the length was noticed; the empty console does, since a file merely missing
// still has its path printed.
TEST_F(Pictures, PathTooLongForItsFieldCountsAsMissing)
{
    // A folder of 250 characters fits chExePath, but not with "TileBack.rgb".
    const std::string longFolder = folder.Path() + std::string(249 - folder.Path().size(), 'd') + "/";
    ASSERT_EQ(longFolder.size(), 250u);
    ASSERT_TRUE(CopyBounded(chExePath, longFolder.c_str()));

    EXPECT_FALSE(Load());
    EXPECT_EQ(recorder.alerts, (std::vector<RecordedAlert>{kNoTileBack, kNoBackground}));
    EXPECT_EQ(console, "");  // no cut path is printed or opened
}

// Used as a printf format, this path would have its %s and %n taken as conversions. The folder
// holds no pictures, so Load's result is ignored and just the console text counts.
TEST_F(Pictures, NameInAPercentFolderIsPrintedLiterally)
{
    TempFolder other;
    const std::string odd = other.Path() + "100%s%n/";
    std::filesystem::create_directory(odd);
    ASSERT_TRUE(CopyBounded(chExePath, odd.c_str()));

    Load();
    EXPECT_EQ(console, "Pathname:  " + odd + "TileBack.rgb\nPathname:  " + odd + "Background.rgb\n");
    std::filesystem::remove_all(odd);
}

}  // namespace
