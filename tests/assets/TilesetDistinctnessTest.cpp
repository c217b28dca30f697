// Every tileset's 32 faces must be told apart at a glance on the smallest
// board: an 8x8 board in a 265x245 view draws a face at about 30 pixels. The
// faces are reduced to what the player sees there and compared pairwise.
#include "picture/PictureFile.h"
#include "AssetTestSupport.h"
#include "TilesetSheet.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kScreen = 30;                     // on-screen face, pixels
constexpr double kShownFrom = 1.6, kShown = 60.8;  // the central 95% of a cell
using ScreenFace = std::array<double, kScreen * kScreen>;

/// Share of screen pixel `target` that source pixel `source` covers, along one axis.
double Coverage(int source, int target)
{
    const double step = kShown / kScreen;
    const double from = kShownFrom + target * step, to = from + step;
    return std::max(0.0, std::min<double>(source + 1, to) - std::max<double>(source, from)) / step;
}

/// The ink the game lays on the tile (1 - alpha/255, 0 for paper, 0.72 for
/// black) over the face's shown area, box-filtered down to 30x30 pixels:
/// first along rows, then along columns.
ScreenFace ToScreen(const QImage& face)
{
    constexpr int kCell = TilesetSheet::kCell;
    std::array<double, kCell * kScreen> rows{};  // [source row][screen column]
    for (int sy = 0; sy < kCell; ++sy) {
        for (int sx = 0; sx < kCell; ++sx) {
            const double ink = 1.0 - TilesetAlpha(face.constScanLine(sy)[sx]) / 255.0;
            for (int tx = 0; tx < kScreen; ++tx)
                rows[sy * kScreen + tx] += Coverage(sx, tx) * ink;
        }
    }
    ScreenFace screen{};
    for (int ty = 0; ty < kScreen; ++ty) {
        for (int sy = 0; sy < kCell; ++sy) {
            const double weight = Coverage(sy, ty);
            for (int tx = 0; tx < kScreen; ++tx)
                screen[ty * kScreen + tx] += weight * rows[sy * kScreen + tx];
        }
    }
    return screen;
}

/// Mean absolute ink difference, the smallest over shifts of up to one
/// screen pixel, so a face that is merely another one moved a little counts
/// as alike.
double Difference(const ScreenFace& a, const ScreenFace& b)
{
    double least = 1e9;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            double sum = 0;
            int count = 0;
            for (int y = 1; y < kScreen - 1; ++y) {
                for (int x = 1; x < kScreen - 1; ++x, ++count)
                    sum += std::abs(a[y * kScreen + x] - b[(y + dy) * kScreen + x + dx]);
            }
            least = std::min(least, sum / count);
        }
    }
    return least;
}

double MeanInk(const ScreenFace& face)
{
    double sum = 0;
    for (double ink : face)
        sum += ink;
    return sum / face.size();
}

}  // namespace

class TilesetDistinctness : public testing::TestWithParam<const char*> {};

// 0.03 of mean ink is what a blot of 6x6 screen pixels (4% of the face)
// turning from paper to full ink adds: a difference the eye finds at once.
// Pairs such as E and F or a circle and a solid square sit well above it;
// two copies of one face, or a face and its shift by a pixel, give 0.
TEST_P(TilesetDistinctness, EveryPairDiffersClearlyAtThirtyPixels)
{
    constexpr double kLeastDifference = 0.03;
    const TilesetSheet sheet = TilesetSheet::FromFileBytes(ReadWholeFile(GameFile(QString(GetParam()) + ".ts")));
    ASSERT_FALSE(sheet.Image().isNull());
    std::array<ScreenFace, TilesetSheet::kFaces> faces;
    for (int k = 0; k < TilesetSheet::kFaces; ++k)
        faces[k] = ToScreen(sheet.Face(k));

    double least = 1e9;
    int leastA = 0, leastB = 0;
    for (int a = 0; a < TilesetSheet::kFaces; ++a) {
        for (int b = a + 1; b < TilesetSheet::kFaces; ++b) {
            const double difference = Difference(faces[a], faces[b]);
            if (difference < least)
                least = difference, leastA = a, leastB = b;
        }
    }
    std::printf("%s: least difference %.4f, faces %d and %d\n", GetParam(), least, leastA, leastB);
    RecordProperty("least_difference", std::to_string(least));
    EXPECT_GT(least, kLeastDifference) << "faces " << leastA << " and " << leastB;
}

// Every face carries enough ink to be seen and leaves enough paper to be a
// picture rather than a dark blot.
TEST_P(TilesetDistinctness, EveryFaceIsVisibleButNotABlot)
{
    const TilesetSheet sheet = TilesetSheet::FromFileBytes(ReadWholeFile(GameFile(QString(GetParam()) + ".ts")));
    ASSERT_FALSE(sheet.Image().isNull());
    for (int k = 0; k < TilesetSheet::kFaces; ++k) {
        const double share = MeanInk(ToScreen(sheet.Face(k))) / (1.0 - 72 / 255.0);
        EXPECT_GT(share, 0.08) << "face " << k;
        EXPECT_LT(share, 0.65) << "face " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratedTilesets, TilesetDistinctness, testing::Values("Shapes", "Letters", "Symbols"));
