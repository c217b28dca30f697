// Every tileset's 32 faces must be told apart at a glance on the smallest
// board: an 8x8 board in the default window draws a face at about 25 pixels.
// The faces are reduced to a coarse grid of what shows there and compared
// pairwise.
#include "AssetTestSupport.h"
#include "PictureFile.h"
#include "TilesetSheet.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kBorder = 2;  // the game hides about 1.6 pixels of each cell's edge
constexpr int kShown = TilesetSheet::kCell - 2 * kBorder;
constexpr int kBox = 4;  // shown pixels per grid cell along each axis
constexpr int kGrid = kShown / kBox;
static_assert(kGrid * kBox == kShown && kGrid == 15);
using GridFace = std::array<double, kGrid * kGrid>;

/// The face's shown 60x60 pixels as 15x15 grey levels, each the mean of a
/// 4x4 box.
GridFace ToGrid(const QImage& face)
{
    GridFace grid{};
    for (int y = 0; y < kShown; ++y) {
        const uchar* row = face.constScanLine(kBorder + y) + kBorder;
        for (int x = 0; x < kShown; ++x)
            grid[(y / kBox) * kGrid + x / kBox] += row[x] / double(kBox * kBox);
    }
    return grid;
}

/// Mean absolute difference of two faces' grids, in grey levels.
double Difference(const GridFace& a, const GridFace& b)
{
    double sum = 0;
    for (int i = 0; i < kGrid * kGrid; ++i)
        sum += std::abs(a[i] - b[i]);
    return sum / (kGrid * kGrid);
}

/// The ink the game lays on the tile (1 - alpha/255: 0 for paper, 0.72 for
/// black), averaged over the face's shown pixels.
double MeanInk(const QImage& face)
{
    double sum = 0;
    for (int y = kBorder; y < kBorder + kShown; ++y) {
        for (int x = kBorder; x < kBorder + kShown; ++x)
            sum += 1.0 - TilesetAlpha(face.constScanLine(y)[x]) / 255.0;
    }
    return sum / (kShown * kShown);
}

TilesetSheet ShippedSheet(const char* name)
{
    return TilesetSheet::FromFileBytes(ReadWholeFile(GameFile(QString(name) + ".ts")));
}

}  // namespace

class TilesetDistinctness : public testing::TestWithParam<const char*> {};

// 25 grey levels on average over the grid is a tenth of the face turning from
// paper to ink: a blot of about 19x19 of the 60x60 pixels. E against F or a
// shape against its outline sit below it at this size; two copies of one
// face give 0.
TEST_P(TilesetDistinctness, EveryPairDiffersClearlyAtEightByEight)
{
    constexpr double kLeastDifference = 25;
    const TilesetSheet sheet = ShippedSheet(GetParam());
    ASSERT_FALSE(sheet.Image().isNull());
    std::array<GridFace, TilesetSheet::kFaces> faces;
    for (int k = 0; k < TilesetSheet::kFaces; ++k)
        faces[k] = ToGrid(sheet.Face(k));

    double least = 1e9;
    int leastA = 0, leastB = 0;
    for (int a = 0; a < TilesetSheet::kFaces; ++a) {
        for (int b = a + 1; b < TilesetSheet::kFaces; ++b) {
            const double difference = Difference(faces[a], faces[b]);
            EXPECT_GE(difference, kLeastDifference) << "faces " << a << " and " << b;
            if (difference < least)
                least = difference, leastA = a, leastB = b;
        }
    }
    std::printf("%s: closest faces %d and %d, %.1f grey levels apart\n", GetParam(), leastA, leastB, least);
    RecordProperty("least_difference", std::to_string(least));
}

// Every face carries enough ink to be seen and leaves enough paper to be a
// picture rather than a dark blot.
TEST_P(TilesetDistinctness, EveryFaceIsVisibleButNotABlot)
{
    const TilesetSheet sheet = ShippedSheet(GetParam());
    ASSERT_FALSE(sheet.Image().isNull());
    for (int k = 0; k < TilesetSheet::kFaces; ++k) {
        const double share = MeanInk(sheet.Face(k)) / (1.0 - 72 / 255.0);
        EXPECT_GT(share, 0.08) << "face " << k;
        EXPECT_LT(share, 0.65) << "face " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratedTilesets, TilesetDistinctness, testing::Values("Shapes", "Letters", "Symbols"));
