// What may stand in the game's folder where a picture or a tileset file is
// expected: huge files, empty ones, folders, dangling and looping links. A
// file that is there loads (missing pixels read as zero); anything that is
// not a readable file raises the file's "Error" alert and a quit request,
// rather than a board of blank faces or a blank tile back.
#include "AlertRecorder.h"
#include "MemoryGauges.h"
#include "OffscreenGame.h"
#include "TempFolder.h"

#include "BoundedString.h"
#include "KalventoApp.h"
#include "PictureFile.h"
#include "Platform.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// What stands at a path, made by `make` on the given path.
struct Stand {
    const char* what;
    void (*make)(const fs::path& path);
    bool loads;  ///< true: read without an alert; false: the alert and a quit request
};

void MakeHugeSparseFile(const fs::path& path)
{
    std::ofstream(path, std::ios::binary) << std::string(64, 'x');
    fs::resize_file(path, 6ull << 30);  // 6 GiB, no blocks behind most of it
}
void MakeEmptyFile(const fs::path& path)
{
    std::ofstream{path};
}
void MakeFolder(const fs::path& path)
{
    fs::create_directory(path);
}
void MakeDanglingLink(const fs::path& path)
{
    fs::create_symlink(path.string() + ".gone", path);
}
void MakeLinkLoop(const fs::path& path)
{
    fs::create_symlink(path.filename(), path);
}
void MakeNothing(const fs::path&) {}

const Stand kStands[] = {
    {"huge sparse file", MakeHugeSparseFile, true},
    {"empty file", MakeEmptyFile, true},
    {"folder", MakeFolder, false},
    {"dangling link", MakeDanglingLink, false},
    {"link to itself", MakeLinkLoop, false},
    {"nothing", MakeNothing, false},
};

using BadFiles = OffscreenGame;

TEST_F(BadFiles, TilesetLoadsWhatIsAFileAndRefusesTheRest)
{
    int set = 0;
    for (const Stand& stand : kStands) {
        SCOPED_TRACE(stand.what);
        const std::string name = "set" + std::to_string(set++);
        stand.make(folder / (name + ".ts"));
        alerts.clear();
        quitRequests = 0;
        const long residentBefore = ResidentKilobytes();

        LoadTileset(name);

        if (stand.loads) {
            EXPECT_TRUE(alerts.empty());
            EXPECT_EQ(quitRequests, 0);
        } else {
            EXPECT_EQ(alerts, (std::vector<RecordedAlert>{{"Error", "Could not open current tileset.", "Oh crap..."}}));
            EXPECT_EQ(quitRequests, 1);
        }
        // A huge file is read no further than its sheet.
        if (ResidentSizeIsMeaningful()) {
            EXPECT_LT(ResidentKilobytes(), residentBefore + 16 * 1024);
        }
    }
}

TEST(BadStartUpPictures, EachPictureLoadsWhatIsAFileAndRefusesTheRest)
{
    AlertRecorder recorder;
    std::vector<RecordedAlert>& alerts = recorder.alerts;

    for (const Stand& stand : kStands) {
        SCOPED_TRACE(stand.what);
        const TempFolder temp;
        const fs::path& folder = temp.Folder();
        ASSERT_TRUE(CopyBounded(chExePath, temp.Path().c_str()));
        stand.make(folder / "TileBack.rgb");
        std::ofstream(folder / "Background.rgb", std::ios::binary)
            << std::string(kPictureHeaderBytes + kBackgroundBytes, '\x40');
        alerts.clear();
        recorder.quitRequests = 0;

        const bool loaded = KalventoApp::LoadTextures();

        EXPECT_EQ(loaded, stand.loads);
        if (stand.loads) {
            EXPECT_TRUE(alerts.empty());
        } else {
            EXPECT_EQ(alerts,
                      (std::vector<RecordedAlert>{{"Error", "Could not find Tile Back texture.", "Oh crap..."}}));
            EXPECT_EQ(recorder.quitRequests, 1);
        }
        delete[] pTileTexture;
        pTileTexture = nullptr;
        delete[] pBackTexture;
        pBackTexture = nullptr;
    }
    ResetSharedState();
}

}  // namespace
