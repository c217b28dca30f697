// BenchPictures: the game's files through the view's own readers, or simple
// patterns of the right sizes (content hardly matters to the rasteriser, the
// sizes and formats do).
#include "BenchPictures.h"

#include "PictureFile.h"
#include "TestPictures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

BenchPictures::BenchPictures(const std::string& gameFolder)
{
    if (!ReadGameFolder(gameFolder))
        MakeSynthetic();
    ConvertAtlas();
}

BenchPictures::~BenchPictures()
{
    if (!temporaryFolder.empty()) {
        std::error_code error;
        fs::remove_all(temporaryFolder, error);
    }
}

ReferencePictures BenchPictures::ForReference() const
{
    return {tileBack.data(), background.data(), atlas.data()};
}

bool BenchPictures::ReadGameFolder(const std::string& folder)
{
    const std::string tileset = FirstTilesetIn(folder);
    if (tileset.empty())
        return false;
    tileBack.resize(kTileBackBytes);
    background.resize(kBackgroundBytes);
    tilesetGrey.resize(kTilesetGreyBytes);
    if (!ReadPictureFile((folder + "TileBack.rgb").c_str(), tileBack.data(), tileBack.size()) ||
        !ReadPictureFile((folder + "Background.rgb").c_str(), background.data(), background.size()) ||
        !ReadPictureFile((folder + tileset + ".ts").c_str(), tilesetGrey.data(), tilesetGrey.size()))
        return false;
    fromGameFolder = true;
    tilesetFolder = folder;
    tilesetName = tileset;
    return true;
}

// The pattern faces are dark shapes on white, so the atlas has real alpha
// variation for the blend.
void BenchPictures::MakeSynthetic()
{
    tileBack = PatternTileBack();
    background = PatternBackground();
    tilesetGrey = PatternTilesetSheet();

    char pattern[] = "/tmp/kalvento-bench.XXXXXX";
    if (mkdtemp(pattern)) {
        temporaryFolder = pattern;
        tilesetFolder = temporaryFolder + "/";
        tilesetName = "Synthetic";
        if (!WriteTilesetFile(tilesetFolder + tilesetName + ".ts", tilesetGrey))
            fprintf(stderr, "kalvento-bench: cannot write %s%s.ts\n", tilesetFolder.c_str(), tilesetName.c_str());
    }
}

void BenchPictures::ConvertAtlas()
{
    atlas.resize(kTilesetRgbaBytes);
    ConvertTilesetSheet(tilesetGrey.data(), atlas.data());
}
