// Picture files and the grey-to-alpha conversion, without GL: header
// skipped, short files zero-filled, missing files, folders and pipes refused.
#include "PictureFile.h"
#include "TempFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks the grey-to-alpha curve and the sheet conversion in memory, then picture reading against
// real files in a temporary folder. The sample table pins single greys and the sweep pins the
// whole range. The sheet test takes TilesetAlpha as its reference, so a wrong curve shows in the
// first two tests, not there. The reading test creates its files while its case table is built,
// before the first read.
struct AlphaCase {
    int grey, alpha;
};
const AlphaCase kAlphaSamples[] = {
    {0, 72},    {1, 73},    {2, 74},    {3, 74},    {4, 75},    {10, 79},   {64, 118},  {100, 144},
    {128, 164}, {192, 209}, {200, 215}, {248, 249}, {250, 251}, {254, 254}, {255, 255},
};

class PictureFolder : public ::testing::Test {
public:
    // The header is written by its length, so zero bytes in it reach the file too. The stream
    // closes on return, before a reader opens the path.
    std::string Write(const std::string& name, const std::string& header, const std::vector<uint8_t>& pixels)
    {
        const std::filesystem::path path = folder / name;
        std::ofstream file(path, std::ios::binary);
        file << header;
        file.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
        return path.string();
    }

    /// A named pipe nobody writes to: opening it the usual way never returns.
    std::string MakePipe(const char* name)
    {
        const std::filesystem::path path = folder / name;
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        return path.string();
    }

    // Must stand before folder, whose initialiser calls it: members are built in the order they
    // are declared.
    TempFolder temp;
    const std::filesystem::path& folder = temp.Folder();
};

}  // namespace

TEST(TilesetAlpha, SampleRow)
{
    for (const AlphaCase& c : kAlphaSamples)
        EXPECT_EQ(TilesetAlpha(static_cast<uint8_t>(c.grey)), c.alpha) << "grey " << c.grey;
}

TEST(TilesetAlpha, SpansSeventyTwoToFullWith184Levels)
{
    std::set<int> levels;
    for (int grey = 0; grey < 256; ++grey)
        levels.insert(TilesetAlpha(static_cast<uint8_t>(grey)));
    EXPECT_EQ(*levels.begin(), 72);
    EXPECT_EQ(*levels.rbegin(), 255);
    // There are 255 - 72 + 1 = 184 whole numbers from 72 to 255, so this count leaves no gap. Some
    // of the 256 greys must share a level, as 2 and 3 share 74.
    EXPECT_EQ(levels.size(), 184u);
}

TEST(ConvertTilesetSheet, BlackWithAlphaInFileOrder)
{
    std::vector<uint8_t> grey(kTilesetGreyBytes);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = static_cast<uint8_t>(i * 7);  // every level, in no simple order
    // The non-zero fill makes a colour byte that was left unwritten fail the check for black.
    std::vector<uint8_t> rgba(kTilesetRgbaBytes, 0xEE);
    ConvertTilesetSheet(grey.data(), rgba.data());
    for (size_t i = 0; i < grey.size(); ++i) {
        ASSERT_EQ(rgba[4 * i] | rgba[4 * i + 1] | rgba[4 * i + 2], 0) << "pixel " << i;
        ASSERT_EQ(rgba[4 * i + 3], TilesetAlpha(grey[i])) << "pixel " << i;
    }
}

TEST_F(PictureFolder, ReadsFromByte32AndZeroFillsWhatIsMissing)
{
    const std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char* what;
        std::string path;
        // Kept apart from the bytes: the file of 20 header bytes counts as opened, though it
        // yields the same eight zeros as the missing one.
        bool opened;
        std::vector<uint8_t> expected;  // of an 8-byte read
    };
    const Case cases[] = {
        {"exact", Write("exact.rgb", std::string(32, 'h'), pixels), true, pixels},
        {"other header", Write("other.rgb", std::string(32, '\xff'), pixels), true, pixels},
        {"longer", Write("long.rgb", std::string(32, 0), {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}), true, pixels},
        {"short", Write("short.rgb", std::string(32, 0), {1, 2, 3}), true, {1, 2, 3, 0, 0, 0, 0, 0}},
        {"header only", Write("header.rgb", std::string(20, 0), {}), true, std::vector<uint8_t>(8, 0)},
        {"missing", (folder / "none.rgb").string(), false, std::vector<uint8_t>(8, 0)},
        {"folder", folder.string(), false, std::vector<uint8_t>(8, 0)},
        {"pipe without a writer", MakePipe("pipe.rgb"), false, std::vector<uint8_t>(8, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> buffer(8, 0xAA);  // old content must not survive
        EXPECT_EQ(ReadPictureFile(c.path.c_str(), buffer.data(), buffer.size()), c.opened);
        EXPECT_EQ(buffer, c.expected);
    }
}
