// BenchPictures: the game's files through the view's own readers, or simple
// patterns of the right sizes (content hardly matters to the rasteriser, the
// sizes and formats do).
#include "bench_pictures.h"

#include "picture/PictureFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The first "*.ts" of the folder by name, without its ending; empty if none.
std::string FirstTileset(const std::string& folder)
{
    // A folder that cannot be opened makes the loop run zero times and gives the empty result.
    // Directory order is unspecified, so keeping the smallest stem makes each run pick the same
    // tileset.
    std::string first;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::path path = entry.path();
        if (path.extension() == ".ts" && (first.empty() || path.stem().string() < first))
            first = path.stem().string();
    }
    return first;
}

void FillRgbPattern(std::vector<uint8_t>& pixels, int size)
{
    pixels.resize(static_cast<size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Red grows with x, green with y, and blue alternates in 16-pixel squares. With size
            // 128, the pixel at (64, 16) gets 127, 31, 200.
            uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 3];
            p[0] = static_cast<uint8_t>(x * 255 / size);
            p[1] = static_cast<uint8_t>(y * 255 / size);
            p[2] = ((x / 16 + y / 16) % 2) ? 200 : 90;
        }
}

bool WriteTilesetFile(const std::string& path, const std::vector<uint8_t>& grey)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const uint8_t header[kPictureHeaderBytes] = {};
    const bool ok = fwrite(header, 1, sizeof header, file) == sizeof header &&
                    fwrite(grey.data(), 1, grey.size(), file) == grey.size();
    // Closing comes first in the expression, so the file is closed even after a failed write. Its
    // result counts too, since buffered bytes may fail only at that point.
    return fclose(file) == 0 && ok;
}

}  // namespace

BenchPictures::BenchPictures(const std::string& gameFolder)
{
    // Either path leaves tilesetGrey filled, which ConvertAtlas needs. A folder read that fails
    // halfway does no harm, because MakeSynthetic writes all three pictures anew.
    if (!ReadGameFolder(gameFolder))
        MakeSynthetic();
    ConvertAtlas();
}

BenchPictures::~BenchPictures()
{
    // The name is set only once mkdtemp has made the folder, so a game folder given by the user is
    // not removed here. The error code keeps a failed removal from throwing out of the destructor.
    if (!temporaryFolder.empty()) {
        std::error_code error;
        fs::remove_all(temporaryFolder, error);
    }
}

ReferencePictures BenchPictures::ForReference() const
{
    // These point into this object's vectors, so it must outlive whatever draws with them.
    return {tileBack.data(), background.data(), atlas.data()};
}

bool BenchPictures::ReadGameFolder(const std::string& folder)
{
    const std::string tileset = FirstTileset(folder);
    if (tileset.empty())
        return false;
    tileBack.resize(kTileBackBytes);
    background.resize(kBackgroundBytes);
    tilesetGrey.resize(kTilesetGreyBytes);
    // The folder name must end with a slash, as file names are appended directly. The members that
    // describe the source are set only after all three files have been read.
    if (!ReadPictureFile((folder + "TileBack.rgb").c_str(), tileBack.data(), tileBack.size()) ||
        !ReadPictureFile((folder + "Background.rgb").c_str(), background.data(), background.size()) ||
        !ReadPictureFile((folder + tileset + ".ts").c_str(), tilesetGrey.data(), tilesetGrey.size()))
        return false;
    fromGameFolder = true;
    tilesetFolder = folder;
    tilesetName = tileset;
    return true;
}

// Grey faces: a different stripe pattern in each 64x64 cell, so the atlas
// has real alpha variation for the blend.
void BenchPictures::MakeSynthetic()
{
    FillRgbPattern(tileBack, 128);
    FillRgbPattern(background, 256);
    tilesetGrey.resize(kTilesetGreyBytes);
    for (int y = 0; y < kTilesetHeight; ++y)
        for (int x = 0; x < kTilesetWidth; ++x) {
            const int face = (y / 64) * 8 + x / 64;
            // The slant repeats every 5 faces and the stripe width every 7, so no two of the 32
            // faces share both. At x = 70, y = 3 the face is 1, and (70 + 3 * 2) / 4 = 19 is odd,
            // giving 255.
            tilesetGrey[static_cast<size_t>(y) * kTilesetWidth + x] = ((x + y * (face % 5 + 1)) / (face % 7 + 3)) % 2 ? 255 : 0;
        }

    char pattern[] = "/tmp/kalvento-bench.XXXXXX";
    // mkdtemp replaces the X characters in place, which is why the pattern is a writable array.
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
