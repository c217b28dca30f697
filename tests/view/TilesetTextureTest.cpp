// The tileset texture as GL holds it after a load from a real file: header
// and trailing bytes ignored, short files zero-filled the same every time,
// the path printed literally, the file read from the current tileset's own
// folder, and files that can't be read reported.
#include "TextureReadBack.h"
#include "ViewFixture.h"

#include "BoundedString.h"
#include "data.h"
#include "PictureFile.h"
#include "Platform.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

namespace {

using TilesetTextureTest = ViewTest;

std::vector<uint8_t> Converted(const std::vector<uint8_t>& grey)
{
    std::vector<uint8_t> rgba(kTilesetRgbaBytes);
    ConvertTilesetSheet(grey.data(), rgba.data());
    return rgba;
}

}  // namespace

TEST_F(TilesetTextureTest, HeaderAndTrailingBytesDoNotMatter)
{
    struct Case {
        const char* name;
        uint8_t headerByte;
        size_t extra;
    };
    const Case cases[] = {{"ZeroHeader", 0x00, 0}, {"FullHeader", 0xFF, 0}, {"Longer", 0x11, 5000}};
    const std::vector<uint8_t> expected = Converted(KnownTilesetSheet());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTileset(c.name, KnownTilesetSheet(), c.headerByte, c.extra);
        SelectTileset(c.name);
        testing::internal::CaptureStdout();
        view->LoadTilesetTexture();
        FlushConsole();  // the console writes on its own thread
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(ReadTilesetTexture(*view) == expected);
    }
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(quitRequests, 0);
}

TEST_F(TilesetTextureTest, ShortFileReadsAsZeroEveryTime)
{
    {
        std::ofstream file(folder / "Short.ts", std::ios::binary);
        file << std::string(kPictureHeaderBytes, 'h') << std::string(1000, '\xff');
    }
    SelectTileset("Short");
    std::vector<uint8_t> grey(kTilesetGreyBytes, 0);
    std::fill(grey.begin(), grey.begin() + 1000, 255);
    const std::vector<uint8_t> expected = Converted(grey);
    for (int pass = 0; pass < 3; ++pass) {
        testing::internal::CaptureStdout();
        view->LoadTilesetTexture();
        FlushConsole();  // the console writes on its own thread
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(ReadTilesetTexture(*view) == expected) << "load " << pass;
    }
}

TEST_F(TilesetTextureTest, PathIsPrintedLiterally)
{
    const std::string name = "100%s off %n%d";
    WriteTileset(name, KnownTilesetSheet());
    SelectTileset(name);
    testing::internal::CaptureStdout();
    view->LoadTilesetTexture();
    FlushConsole();  // the console writes on its own thread
    EXPECT_EQ(testing::internal::GetCapturedStdout(), folder.string() + "/" + name + ".ts\n");
    EXPECT_TRUE(alerts.empty());
}

TEST_F(TilesetTextureTest, ReadsTheCurrentTilesetFromTheFolderItWasListedIn)
{
    // A tileset of the player's own folder; the game's folder has none of that name.
    const std::filesystem::path own = folder / "own";
    std::filesystem::create_directory(own);
    ASSERT_TRUE(WriteTilesetFile((own / "Mine.ts").string(), KnownTilesetSheet(), 0, 0));
    SelectTileset("Mine");
    {
        std::lock_guard guard(tilesetLoadLock);
        ASSERT_TRUE(CopyBounded(currentTilesetFolder, (own.string() + "/").c_str()));
    }
    testing::internal::CaptureStdout();
    view->LoadTilesetTexture();
    FlushConsole();  // the console writes on its own thread
    EXPECT_EQ(testing::internal::GetCapturedStdout(), own.string() + "/Mine.ts\n");
    EXPECT_TRUE(ReadTilesetTexture(*view) == Converted(KnownTilesetSheet()));
    EXPECT_TRUE(alerts.empty());
}

TEST_F(TilesetTextureTest, UnreadableTilesetAlertsAndAsksToQuit)
{
    const std::vector<uint8_t> before = ReadTilesetTexture(*view);
    struct Case {
        const char* what;
        std::string name;
        bool printed;  // a path that fits is printed before the open fails
    };
    const Case cases[] = {
        {"missing file", "Missing", true},
        {"path longer than 255 characters", std::string(250, 'n'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.clear();
        quitRequests = 0;
        SelectTileset(c.name);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        view->LoadTilesetTexture();
        FlushConsole();  // the console writes on its own thread
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(!out.empty(), c.printed);
        EXPECT_EQ(err.find("longer than 255") != std::string::npos, !c.printed) << err;
        if (c.printed) {  // the open was tried: standard error says why it failed
            EXPECT_NE(err.find(c.name + ".ts: " + std::error_code(ENOENT, std::generic_category()).message()),
                      std::string::npos)
                << err;
        }
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, "Error");
        EXPECT_EQ(alerts[0].text, "Could not open current tileset.");
        EXPECT_EQ(alerts[0].button, "Oh crap...");
        EXPECT_EQ(quitRequests, 1);
        EXPECT_TRUE(ReadTilesetTexture(*view) == before) << "nothing is uploaded";
    }
}
