// kalvento-tileset run as a real process on real picture files in temporary
// folders: exact round trips, the three ways of giving pictures, and refusal
// of bad input without touching the output.
#include "AssetTestSupport.h"
#include "TilesetSheet.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kHeader = 32;

/// Grey level of upright sheet pixel (x, y) in a .ts file's bytes.
int TsPixel(const QByteArray& ts, int x, int y)
{
    return uchar(ts[kHeader + (TilesetSheet::kHeight - 1 - y) * TilesetSheet::kWidth + x]);
}

/// Grey level at (x, y) inside face `face`'s cell.
int FacePixel(const QByteArray& ts, int face, int x, int y)
{
    const QRect cell = TilesetSheet::CellRect(face);
    return TsPixel(ts, cell.left() + x, cell.top() + y);
}

/// A grey level for face k that no other face shares.
int FaceGrey(int k)
{
    return 7 * k;
}

/// A 128x64 picture, all of grey FaceGrey(k): fitted, it fills rows 16..47.
QImage WidePicture(int k)
{
    QImage picture(128, 64, QImage::Format_RGB32);
    picture.fill(QColor(FaceGrey(k), FaceGrey(k), FaceGrey(k)));
    return picture;
}

void ExpectWideFaces(const QByteArray& ts, bool inverted)
{
    ASSERT_EQ(ts.size(), TilesetSheet::kFileBytes);
    for (int k = 0; k < TilesetSheet::kFaces; ++k) {
        SCOPED_TRACE(k);
        const int grey = inverted ? 255 - FaceGrey(k) : FaceGrey(k);
        const int paper = inverted ? 0 : 255;
        EXPECT_EQ(FacePixel(ts, k, 32, 32), grey);
        EXPECT_EQ(FacePixel(ts, k, 0, 16), grey);
        EXPECT_EQ(FacePixel(ts, k, 32, 5), paper) << "aspect not kept or not centred";
        EXPECT_EQ(FacePixel(ts, k, 32, 58), paper);
    }
}

class TilesetMaker : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    ToolRun Make(const QStringList& arguments) const { return RunTool(KALVENTO_TILESET_TOOL, arguments); }

    /// Writes the 32 wide pictures as face00.png..face31.png into `folder`,
    /// last one first, and returns their paths in face order.
    QStringList WriteWidePictures(const QString& folder) const
    {
        QDir().mkpath(folder);
        QStringList paths;
        for (int k = 0; k < TilesetSheet::kFaces; ++k)
            paths << QDir(folder).filePath(QStringLiteral("face%1.png").arg(k, 2, 10, QLatin1Char('0')));
        for (int k = TilesetSheet::kFaces - 1; k >= 0; --k)
            EXPECT_TRUE(WidePicture(k).save(paths[k]));
        return paths;
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(TilesetMaker, RoundTripsASheetExactly)
{
    // Every grey level, in a pattern that differs in every row and column.
    QImage sheet(TilesetSheet::kWidth, TilesetSheet::kHeight, QImage::Format_Grayscale8);
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x)
            sheet.scanLine(y)[x] = uchar((x * 7 + y * 13 + (x ^ y)) & 255);
    }
    ASSERT_TRUE(sheet.save(Path("sheet.png")));
    ASSERT_EQ(Make({"--sheet", Path("sheet.png"), "-o", Path("out.ts")}).exitCode, 0);
    const QByteArray ts = ReadWholeFile(Path("out.ts"));
    ASSERT_EQ(ts.size(), TilesetSheet::kFileBytes);
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x)
            ASSERT_EQ(TsPixel(ts, x, y), sheet.constScanLine(y)[x]) << "at " << x << "," << y;
    }

    // A shipped tileset, turned into a picture and back, is the same file.
    const QByteArray shipped = ReadWholeFile(GameFile("Symbols.ts"));
    ASSERT_TRUE(TilesetSheet::FromFileBytes(shipped).Image().save(Path("symbols.png")));
    ASSERT_EQ(Make({"--sheet", Path("symbols.png"), "-o", Path("symbols.ts")}).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(Path("symbols.ts")), shipped);
}

TEST_F(TilesetMaker, FitsThirtyTwoFilesInOrder)
{
    for (const bool invert : {false, true}) {
        SCOPED_TRACE(invert ? "inverted" : "plain");
        QStringList arguments = WriteWidePictures(Path("pictures"));
        arguments << "-o" << Path("out.ts") << "--preview" << Path("preview.png");
        if (invert)
            arguments.prepend("--invert");
        const ToolRun run = Make(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
        ExpectWideFaces(ReadWholeFile(Path("out.ts")), invert);
        EXPECT_EQ(QImage(Path("preview.png")).size(), QSize(1024, 512));
    }
}

TEST_F(TilesetMaker, TakesAFoldersPicturesInNameOrder)
{
    WriteWidePictures(Path("pictures"));
    QFile notes(Path("pictures/notes.txt"));  // not a picture: passed over
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("faces for a tileset\n");
    notes.close();
    ASSERT_EQ(Make({Path("pictures"), "-o", Path("out.ts")}).exitCode, 0);
    ExpectWideFaces(ReadWholeFile(Path("out.ts")), false);
}

TEST_F(TilesetMaker, RefusesBadInputAndLeavesTheOutputAlone)
{
    const QStringList pictures = WriteWidePictures(Path("pictures"));
    QFile broken(Path("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a picture");
    broken.close();
    WriteWidePictures(Path("short"));
    QFile::remove(Path("short/face31.png"));
    ASSERT_TRUE(QDir().mkpath(Path("existing-folder")));

    QStringList withBroken = pictures;
    withBroken[5] = Path("broken.png");
    QStringList withMissing = pictures;
    withMissing[9] = Path("missing.png");

    struct Case {
        const char* what;
        QStringList arguments;  ///< -o OUTPUT is added unless `output` is set
        QString named;          ///< the file the message must name
        QString output;
    };
    const QString out = Path("out.ts");
    const Case cases[] = {
        {"31 pictures", pictures.mid(0, 31), "31 pictures", out},
        {"a folder of 31", {Path("short")}, Path("short"), out},
        {"an unreadable picture", withBroken, Path("broken.png"), out},
        {"a missing picture", withMissing, Path("missing.png"), out},
        {"an unreadable sheet", {"--sheet", Path("broken.png")}, Path("broken.png"), out},
        {"an output folder that does not exist", pictures, Path("nowhere/out.ts"), Path("nowhere/out.ts")},
        {"an output that is a folder", pictures, Path("existing-folder"), Path("existing-folder")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QFile previous(out);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("an older tileset");
        previous.close();
        const QStringList before = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        const ToolRun run = Make(test.arguments + QStringList{"-o", test.output});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.errorOutput.contains(test.named)) << run.errorOutput.toStdString();
        EXPECT_EQ(ReadWholeFile(out), "an older tileset");
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before)
            << "a file was left behind";
        EXPECT_TRUE(QDir(Path("existing-folder")).isEmpty());
    }
}
