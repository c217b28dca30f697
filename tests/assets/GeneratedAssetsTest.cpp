// The pictures the build paints for the game: the sizes the game reads, that
// they load through the game's own reader, that a face-down tile looks the
// same mirrored, and that painting is deterministic.
#include "AssetTestSupport.h"
#include "Palette.h"
#include "PictureFile.h"
#include "RawPictureFile.h"
#include "TempFolder.h"
#include "TilesetSheet.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>

#include <vector>

namespace {

struct GameFileCase {
    const char* name;
    qint64 fileBytes;
    size_t pixelBytes;
};

const GameFileCase kGameFiles[] = {
    {"TileBack.rgb", 49184, kTileBackBytes},   {"Background.rgb", 196640, kBackgroundBytes},
    {"Shapes.ts", 131104, kTilesetGreyBytes},  {"Letters.ts", 131104, kTilesetGreyBytes},
    {"Symbols.ts", 131104, kTilesetGreyBytes},
};

}  // namespace

TEST(GeneratedAssets, HaveTheGameSizesAndLoadThroughTheGameReader)
{
    for (const GameFileCase& file : kGameFiles) {
        SCOPED_TRACE(file.name);
        const QByteArray bytes = ReadWholeFile(GameFile(file.name));
        EXPECT_EQ(bytes.size(), file.fileBytes);
        EXPECT_TRUE(bytes.startsWith("KALVENTO"));
        std::vector<uint8_t> pixels(file.pixelBytes);
        ASSERT_TRUE(ReadPictureFile(GameFile(file.name).toLocal8Bit().constData(), pixels.data(), pixels.size()));
        EXPECT_EQ(0, memcmp(pixels.data(), bytes.constData() + 32, pixels.size()));
    }
}

// Every grey level, 32 to a sheet, one plain face each: the middle of a face
// in the preview is the tile's paper darkened by the game's alpha of its grey.
TEST(GeneratedAssets, PreviewUsesTheGamesAlphaRule)
{
    const QColor paper(Palette::kTilePaper);
    for (int first = 0; first < 256; first += TilesetSheet::kFaces) {
        TilesetSheet sheet;
        for (int face = 0; face < TilesetSheet::kFaces; ++face) {
            QImage plain(TilesetSheet::kCell, TilesetSheet::kCell, QImage::Format_Grayscale8);
            plain.fill(first + face);
            sheet.SetFace(face, plain);
        }
        const QImage preview = sheet.Preview(1);
        for (int face = 0; face < TilesetSheet::kFaces; ++face) {
            const int alpha = TilesetAlpha(uint8_t(first + face));
            const QColor shown = preview.pixelColor(TilesetSheet::CellRect(face).center());
            ASSERT_EQ(shown, QColor(paper.red() * alpha / 255, paper.green() * alpha / 255, paper.blue() * alpha / 255))
                << "grey " << first + face;
        }
    }
}

// The tile's face square (0.3..0.7 of the picture) is shown mirrored on the
// face-down side and lies under every face picture when face up: it must be
// light everywhere and look the same both ways round.
TEST(GeneratedAssets, TileFaceIsLightAndMirrorSymmetric)
{
    const QImage tileBack =
        RawPictureFile::Decode(ReadWholeFile(GameFile("TileBack.rgb")), 128, 128, QImage::Format_RGB888);
    ASSERT_FALSE(tileBack.isNull());
    int darkest = 255, largestMirrorDifference = 0;
    for (int y = 39; y < 89; ++y) {
        for (int x = 39; x < 89; ++x) {
            darkest = std::min(darkest, qGray(tileBack.pixel(x, y)));
            const int mirrored = qGray(tileBack.pixel(127 - x, y));
            largestMirrorDifference =
                std::max(largestMirrorDifference, std::abs(mirrored - qGray(tileBack.pixel(x, y))));
        }
    }
    EXPECT_GE(darkest, 200);
    EXPECT_LE(largestMirrorDifference, 6);  // two grains of +-2 and rounding: the emblem itself is symmetric
    EXPECT_LT(qGray(tileBack.pixel(64, 28)), darkest - 40) << "the bevel should read darker than the face";
}

TEST(GeneratedAssets, TwoRunsGiveByteIdenticalFiles)
{
    const TempFolder first, second;
    ASSERT_EQ(RunTool(KALVENTO_ASSETS_TOOL, {InFolder(first)}).exitCode, 0);
    ASSERT_EQ(RunTool(KALVENTO_ASSETS_TOOL, {InFolder(second)}).exitCode, 0);
    ASSERT_EQ(RunTool(KALVENTO_ASSETS_TOOL, {"--icons", InFolder(first, "icons"), "48"}).exitCode, 0);
    ASSERT_EQ(RunTool(KALVENTO_ASSETS_TOOL, {"--icons", InFolder(second, "icons"), "48"}).exitCode, 0);

    const QStringList names = QDir(InFolder(first)).entryList(QDir::Files);
    EXPECT_EQ(names.size(), 5);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = ReadWholeFile(InFolder(first, name));
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_EQ(bytes, ReadWholeFile(InFolder(second, name)));
        EXPECT_EQ(bytes, ReadWholeFile(GameFile(name))) << "differs from the build's copy";
    }
    const QByteArray icon = ReadWholeFile(InFolder(first, "icons/48.png"));
    EXPECT_FALSE(icon.isEmpty());
    EXPECT_EQ(icon, ReadWholeFile(InFolder(second, "icons/48.png")));
}

TEST(GeneratedAssets, IconComesAtEverySizeAskedTransparentAroundTheTiles)
{
    const TempFolder dir;
    const QString icons = InFolder(dir, "icons");
    ASSERT_EQ(RunTool(KALVENTO_ASSETS_TOOL, {"--icons", icons, "16", "22", "256"}).exitCode, 0);

    EXPECT_EQ(QDir(icons).entryList(QDir::Files), QStringList({"16.png", "22.png", "256.png"}));
    for (const int size : {16, 22, 256}) {
        SCOPED_TRACE(size);
        const QImage icon(QDir(icons).filePath(QString::number(size) + ".png"));
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, size - 1)), 0) << "a corner outside both tiles";
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << "the middle of the front tile";
    }
    EXPECT_NE(RunTool(KALVENTO_ASSETS_TOOL, {"--icons", icons, "big"}).exitCode, 0);
}
