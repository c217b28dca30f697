// kalvento-tileset run as a real process on real picture files in temporary
// folders: exact round trips, the three ways of giving pictures, the output
// folder, and refusal of bad input without touching the output.
#include "AssetTestSupport.h"
#include "HandMadePictures.h"
#include "TempFolder.h"
#include "TilesetSheet.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kHeader = int{kPictureHeaderBytes};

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

/// The whole content of the file named by the bytes `path`; empty when it cannot be read.
QByteArray ReadBytes(const QByteArray& path)
{
    QByteArray bytes;
    if (std::FILE* file = std::fopen(path.constData(), "rb")) {
        char buffer[65536];
        for (size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, qsizetype(count));
        std::fclose(file);
    }
    return bytes;
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray Encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, format, 95));
    return bytes;
}

/// A JPEG `width` wide and twice as tall, black above and white below as
/// stored, carrying an EXIF block that gives `orientation` (1 upright, 3 half
/// turn, 6 and 8 quarter turns clockwise and anticlockwise for showing).
QByteArray JpegWithOrientation(int orientation, int width)
{
    QImage picture(width, 2 * width, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(0, 0, width, width, Qt::black);
    QByteArray exif("\xFF\xE1\x00\x22"
                    "Exif\0\0",
                    10);                                  // APP1 of 34 bytes after its marker
    exif += QByteArray("MM\x00\x2A\x00\x00\x00\x08", 8);  // big-endian TIFF, first IFD at 8
    exif += QByteArray("\x00\x01"
                       "\x01\x12\x00\x03\x00\x00\x00\x01",
                       10);  // one entry: Orientation, SHORT
    exif += char(0);
    exif += char(orientation);
    exif += QByteArray(6, '\0');  // value padding, no next IFD
    QByteArray jpeg = Encoded(picture, "JPEG");
    return jpeg.insert(2, exif);  // right after the start-of-image marker
}

/// A picture of fine detail, so that its encoding has data to lose.
QImage Detailed()
{
    QImage picture(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x ^ y) & 255, (x * y) & 255));
    }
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
    QString Path(const QString& name) const { return InFolder(dir_, name); }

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

    TempFolder dir_;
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
    // Names are taken as the system has them, valid in the locale's encoding
    // or not: in the second folder the last face's name is Latin-1.
    for (const bool latin1 : {false, true}) {
        SCOPED_TRACE(latin1 ? "a Latin-1 name" : "plain names");
        const QString folder = Path(latin1 ? "latin1" : "pictures");
        WriteWidePictures(folder);
        WriteBytes(folder + "/notes.txt", "faces for a tileset\n");  // not a picture: passed over
        const QByteArray last = QFile::encodeName(folder + "/face31.png");
        const QByteArray latin1Name = QFile::encodeName(folder) + "/face31\xe9.png";
        if (latin1) {
            ASSERT_EQ(::rename(last.constData(), latin1Name.constData()), 0);
        }
        const ToolRun run = Make({folder, "-o", Path("out.ts")});
        ASSERT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
        ExpectWideFaces(ReadWholeFile(Path("out.ts")), false);
    }
}

TEST_F(TilesetMaker, ReadsEveryFormatWholeAsQtDecodesIt)
{
    // The same faces come from each format as from a lossless copy of what
    // Qt decodes of it: nothing whole is taken for cut short.
    const QImage picture = Detailed();
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const QList<QPair<QString, QByteArray>> files = {
        {"plain.bmp", Encoded(picture, "BMP")},    {"runs.bmp", HandMadePictures::RunLengthBmp(grey)},
        {"face.gif", HandMadePictures::Gif(grey)}, {"face.xbm", Encoded(picture, "XBM")},
        {"face.ppm", Encoded(picture, "PPM")},     {"face.pgm", Encoded(picture, "PGM")},
        {"face.pbm", Encoded(picture, "PBM")},     {"face.xpm", Encoded(grey, "XPM")},
        {"face.ico", Encoded(picture, "ICO")},     {"face.jpg", Encoded(picture, "JPEG")},
        {"face.png", Encoded(picture, "PNG")},
    };
    QStringList given, copies;
    for (int k = 0; k < TilesetSheet::kFaces; ++k) {
        const auto& [name, bytes] = files[k % files.size()];
        given << Path(name);
        copies << Path(name + ".png");
        if (k < files.size()) {
            WriteBytes(given.last(), bytes);
            const QImage decoded = QImage::fromData(bytes);
            ASSERT_FALSE(decoded.isNull()) << name.toStdString();
            ASSERT_TRUE(decoded.save(copies.last(), "PNG"));
        }
    }
    const ToolRun run = Make(given + QStringList{"-o", Path("given.ts")});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
    ASSERT_EQ(Make(copies + QStringList{"-o", Path("copies.ts")}).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(Path("given.ts")), ReadWholeFile(Path("copies.ts")));
}

TEST_F(TilesetMaker, ReadsLargePicturesAndNamesOneTooLarge)
{
    // Decoded whole, a 48-megapixel photo and a 7000x7000 picture take more
    // than Qt's usual limit of 128 MB; the JPEG is decoded at a reduced size,
    // the PNG with the limit raised for it. A 20000x20000 PNG, which would
    // take 1.5 GB, is refused by name and size before it is decoded. One
    // colour each, the files are small.
    QStringList pictures = WriteWidePictures(Path("pictures"));
    pictures[0] = Path("photo.jpg");
    pictures[1] = Path("square.png");
    ASSERT_TRUE(HandMadePictures::WriteSolidJpeg(pictures[0], {8000, 6000}, qRgb(200, 60, 60)));
    ASSERT_TRUE(HandMadePictures::WriteSolidPng(pictures[1], {7000, 7000}, qRgb(30, 90, 30), false));
    const ToolRun run = Make(pictures + QStringList{"-o", Path("out.ts")});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
    EXPECT_TRUE(run.errorOutput.isEmpty()) << run.errorOutput.toStdString();
    const QByteArray ts = ReadWholeFile(Path("out.ts"));
    ASSERT_EQ(ts.size(), TilesetSheet::kFileBytes);
    EXPECT_NEAR(FacePixel(ts, 0, 32, 32), qGray(200, 60, 60), 3);
    EXPECT_NEAR(FacePixel(ts, 0, 1, 9), qGray(200, 60, 60), 3);
    EXPECT_EQ(FacePixel(ts, 0, 32, 5), 255) << "a 4:3 photo fills rows 8 to 55";
    EXPECT_EQ(FacePixel(ts, 1, 0, 0), qGray(30, 90, 30));
    EXPECT_EQ(FacePixel(ts, 1, 40, 50), qGray(30, 90, 30));

    ASSERT_TRUE(HandMadePictures::WriteSolidPng(Path("huge.png"), {20000, 20000}, qRgb(128, 128, 128), true));
    pictures[2] = Path("huge.png");
    const ToolRun huge = Make(pictures + QStringList{"-o", Path("huge.ts")});
    EXPECT_EQ(huge.exitCode, 1);
    EXPECT_TRUE(huge.errorOutput.contains(Path("huge.png") + ": it is 20000x20000 pixels"))
        << huge.errorOutput.toStdString();
    EXPECT_FALSE(QFile::exists(Path("huge.ts")));
}

TEST_F(TilesetMaker, TakesNamesFromTheCommandLineAsBytes)
{
    // Names that are not valid UTF-8 name their files, whatever they name:
    // a picture, a folder, the tileset or its preview.
    const QByteArray top = QFile::encodeName(InFolder(dir_));
    QList<QByteArray> pictures;
    for (const QString& picture : WriteWidePictures(Path("pictures")))
        pictures << QFile::encodeName(picture);
    const QByteArray oddPicture = top + "/pictures/\xff"
                                        "00.png";
    const QByteArray oddFolder = top + "/\xfe"
                                       "folder";
    ASSERT_EQ(::rename(pictures[0].constData(), oddPicture.constData()), 0);
    pictures[0] = oddPicture;
    WriteWidePictures(Path("folder"));
    ASSERT_EQ(::rename(QFile::encodeName(Path("folder")).constData(), oddFolder.constData()), 0);
    const QByteArray tileset = top + "/\xff"
                                     "out.ts";
    const QByteArray preview = top + "/\xfd"
                                     "preview.png";

    struct Case {
        const char* what;
        QList<QByteArray> inputs;
    };
    const Case cases[] = {
        {"32 files", pictures},
        {"a folder", {oddFolder}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const QList<QByteArray> outputs{"-o", tileset, "--preview", preview};
        const ToolRun run = RunTool(KALVENTO_TILESET_TOOL, test.inputs + outputs);
        EXPECT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
        ExpectWideFaces(ReadBytes(tileset), false);
        EXPECT_EQ(QImage::fromData(ReadBytes(preview)).size(), QSize(1024, 512));
        ::unlink(tileset.constData());
        ::unlink(preview.constData());
    }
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
    // Pictures cut short: Qt's readers would give them with their rest grey.
    WriteBytes(Path("cut.jpg"), Encoded(Detailed(), "JPEG").first(3000));
    const QByteArray png = Encoded(Detailed(), "PNG");
    WriteBytes(Path("cut.png"), png.first(png.size() / 2));
    // and these with their rest black, reporting success.
    const auto half = [](const QByteArray& bytes) { return bytes.first(bytes.size() / 2); };
    const QImage grey = Detailed().convertToFormat(QImage::Format_Grayscale8);
    WriteBytes(Path("cut.gif"), half(HandMadePictures::Gif(grey)));
    WriteBytes(Path("cut.bmp"), half(Encoded(Detailed(), "BMP")));
    WriteBytes(Path("cut-runs.bmp"), half(HandMadePictures::RunLengthBmp(grey)));
    WriteBytes(Path("cut.xbm"), half(Encoded(Detailed(), "XBM")));
    WriteWidePictures(Path("cut-in-folder"));
    QFile::remove(Path("cut-in-folder/face20.png"));
    WriteBytes(Path("cut-in-folder/face20.bmp"), half(Encoded(Detailed(), "BMP")));
    ASSERT_TRUE(QDir().mkpath(Path("adir.png")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo.png")).constData(), 0600), 0);  // reading it would wait for ever
    ASSERT_EQ(::symlink("loop.png", QFile::encodeName(Path("loop.png")).constData()), 0);
    WriteBytes(Path("locked.png"), png);
    ASSERT_EQ(::chmod(QFile::encodeName(Path("locked.png")).constData(), 0), 0);

    const auto replacing = [&pictures](int face, const QString& path) {
        QStringList arguments = pictures;
        arguments[face] = path;
        return arguments;
    };
    const QStringList withBroken = replacing(5, Path("broken.png"));
    const QStringList withMissing = replacing(9, Path("missing.png"));
    const QString tooManyLinks = QString::fromLocal8Bit(std::strerror(ELOOP));

    struct Case {
        const char* what;
        QStringList arguments;  ///< -o OUTPUT is added unless `output` is set
        QString named;          ///< the file the message must name
        QString output;
        QString reason = {};  ///< what the message must say happened, when set
    };
    const QString out = Path("out.ts");
    std::vector<Case> cases = {
        {"31 pictures", pictures.mid(0, 31), "31 pictures", out},
        {"a folder of 31", {Path("short")}, Path("short"), out},
        {"an unreadable picture", withBroken, Path("broken.png"), out},
        {"a missing picture", withMissing, Path("missing.png"), out},
        {"an unreadable sheet", {"--sheet", Path("broken.png")}, Path("broken.png"), out},
        {"an output folder that does not exist", pictures, Path("nowhere/out.ts"), Path("nowhere/out.ts")},
        {"an output that is a folder", pictures, Path("existing-folder"), Path("existing-folder"), "a folder"},
        // The tileset is made to exist before its preview fails, and removed again.
        {"a preview whose folder does not exist", pictures + QStringList{"--preview", Path("nowhere/preview.png")},
         Path("nowhere/preview.png"), Path("new.ts")},
        {"a JPEG cut short", replacing(3, Path("cut.jpg")), Path("cut.jpg"), out, "ends early"},
        {"a PNG cut short", replacing(4, Path("cut.png")), Path("cut.png"), out},
        {"a sheet cut short", {"--sheet", Path("cut.jpg")}, Path("cut.jpg"), out, "ends early"},
        {"a GIF cut short", replacing(10, Path("cut.gif")), Path("cut.gif"), out, "ends early"},
        {"a BMP cut short", replacing(11, Path("cut.bmp")), Path("cut.bmp"), out, "ends early"},
        {"a run-length BMP cut short", replacing(12, Path("cut-runs.bmp")), Path("cut-runs.bmp"), out, "ends early"},
        {"an XBM cut short", replacing(13, Path("cut.xbm")), Path("cut.xbm"), out, "ends early"},
        {"a folder holding a BMP cut short",
         {Path("cut-in-folder")},
         Path("cut-in-folder/face20.bmp"),
         out,
         "ends early"},
        {"a GIF sheet cut short", {"--sheet", Path("cut.gif")}, Path("cut.gif"), out, "ends early"},
        {"a picture that is a folder", replacing(7, Path("adir.png")), Path("adir.png"), out, "a folder"},
        {"a sheet that is a FIFO", {"--sheet", Path("fifo.png")}, Path("fifo.png"), out, "not a regular file"},
        {"a picture that is a link to itself", replacing(8, Path("loop.png")), Path("loop.png"), out, tooManyLinks},
        {"an output that is a FIFO", pictures, Path("fifo.png"), Path("fifo.png"), "not a regular file"},
    };
    // Root reads every file, and could replace /dev/null if the check failed.
    if (::geteuid() != 0) {
        cases.push_back({"a picture without read permission", replacing(2, Path("locked.png")), Path("locked.png"), out,
                         QString::fromLocal8Bit(std::strerror(EACCES))});
        cases.push_back({"an output that is a device", pictures, "/dev/null", "/dev/null", "not a regular file"});
    }
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QFile previous(out);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("an older tileset");
        previous.close();
        const QStringList before =
            QDir(InFolder(dir_)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        const ToolRun run = Make(test.arguments + QStringList{"-o", test.output});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.errorOutput.contains(test.named)) << run.errorOutput.toStdString();
        EXPECT_TRUE(run.errorOutput.contains(test.reason)) << run.errorOutput.toStdString();
        EXPECT_EQ(ReadWholeFile(out), "an older tileset");
        EXPECT_EQ(QDir(InFolder(dir_)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before)
            << "a file was left behind";
        EXPECT_TRUE(QDir(Path("existing-folder")).isEmpty());
    }
}

TEST_F(TilesetMaker, RefusesToWriteOverThePicturesItReads)
{
    // Outputs are compared with the pictures and with each other as files,
    // whatever their spelling, and whether they exist yet or not. Nothing is
    // said of the name the tileset would get when it is refused.
    const QStringList pictures = WriteWidePictures(Path("pictures"));
    ASSERT_TRUE(WidePicture(1).save(Path("sheet.png")));
    ASSERT_EQ(::link(QFile::encodeName(pictures[3]).constData(), QFile::encodeName(Path("hard.ts")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(pictures[4]).constData(), QFile::encodeName(Path("soft.ts")).constData()), 0);
    ASSERT_EQ(::symlink("linked.ts", QFile::encodeName(Path("dangling.png")).constData()), 0);
    QStringList originals = pictures;
    originals << Path("sheet.png");
    QList<QByteArray> before;
    for (const QString& picture : originals)
        before << ReadWholeFile(picture);

    struct Case {
        const char* what;
        QStringList arguments;
        QString named;        ///< the output the message must name
        QString alsoNamed{};  ///< the other output, when it must be named too
    };
    const QString out = Path("out.ts");
    const QString same = Path("same.ts");
    const QString linked = Path("linked.ts");
    const Case cases[] = {
        {"the output is a picture", QStringList{"-o", pictures[0]} + pictures, pictures[0]},
        {"the output is a picture by another path",
         QStringList{"-o", Path("pictures/../pictures/face00.png")} + pictures,
         Path("pictures/../pictures/face00.png")},
        {"the output is a hard link to a picture", QStringList{"-o", Path("hard.ts")} + pictures, Path("hard.ts")},
        {"the output is a symbolic link to a picture", QStringList{"-o", Path("soft.ts")} + pictures, Path("soft.ts")},
        {"the output is the sheet", {"-o", Path("sheet.png"), "--sheet", Path("sheet.png")}, Path("sheet.png")},
        {"the preview is a picture of the folder",
         {"--preview", pictures[7], "-o", out, Path("pictures")},
         pictures[7]},
        {"the preview is the sheet",
         {"--preview", Path("sheet.png"), "-o", out, "--sheet", Path("sheet.png")},
         Path("sheet.png")},
        {"the preview is the new output", QStringList{"--preview", same, "-o", same} + pictures, same},
        {"the preview is the new output by another path",
         QStringList{"--preview", Path("pictures/../same.ts"), "-o", same} + pictures, same},
        {"the preview is a dangling link to the new output",
         QStringList{"--preview", Path("dangling.png"), "-o", linked} + pictures, linked, Path("dangling.png")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const ToolRun run = Make(test.arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.errorOutput.contains(test.named)) << run.errorOutput.toStdString();
        EXPECT_TRUE(run.errorOutput.contains(test.alsoNamed)) << run.errorOutput.toStdString();
        EXPECT_FALSE(run.errorOutput.contains("instead of")) << run.errorOutput.toStdString();
        for (int i = 0; i < originals.size(); ++i)
            EXPECT_EQ(ReadWholeFile(originals[i]), before[i]) << originals[i].toStdString() << " was changed";
        EXPECT_FALSE(QFile::exists(out));
        EXPECT_FALSE(QFile::exists(same));
        EXPECT_FALSE(QFile::exists(linked));
    }
}

TEST_F(TilesetMaker, RefusesAPreviewInABindMountOfTheOutputsFolder)
{
    // The two folders are one, but no spelling of their paths shows it.
    if (::geteuid() != 0)
        GTEST_SKIP() << "a bind mount needs root";
    ASSERT_TRUE(QDir().mkpath(Path("real")) && QDir().mkpath(Path("bound")));
    if (::mount(QFile::encodeName(Path("real")).constData(), QFile::encodeName(Path("bound")).constData(), nullptr,
                MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(errno);
    struct Unmount {
        QByteArray folder;
        ~Unmount() { ::umount2(folder.constData(), MNT_DETACH); }
    } unmountAtEnd{QFile::encodeName(Path("bound"))};

    const ToolRun run = Make(WriteWidePictures(Path("pictures")) +
                             QStringList{"-o", Path("real/t.ts"), "--preview", Path("bound/t.ts")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errorOutput.contains(Path("real/t.ts"))) << run.errorOutput.toStdString();
    EXPECT_TRUE(run.errorOutput.contains(Path("bound/t.ts"))) << run.errorOutput.toStdString();
    EXPECT_TRUE(QDir(Path("real")).isEmpty()) << "an output was left behind";
}

TEST_F(TilesetMaker, NamesItsOutputSoThatTheGameListsIt)
{
    // The game lists only files named NAME.ts, in lower case.
    const QStringList pictures = WriteWidePictures(Path("pictures"));
    struct Case {
        const char* given;
        const char* written;
    };
    const Case cases[] = {
        {"Cats.ts", "Cats.ts"},
        {"Cats", "Cats.ts"},
        {"Dogs.TS", "Dogs.TS.ts"},
        {".ts", ".ts.ts"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.given);
        const ToolRun run = Make(pictures + QStringList{"-o", Path(test.given)});
        ASSERT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
        ExpectWideFaces(ReadWholeFile(Path(test.written)), false);
        if (QString(test.given) == test.written) {
            EXPECT_TRUE(run.errorOutput.isEmpty()) << run.errorOutput.toStdString();
        } else {
            EXPECT_FALSE(QFile::exists(Path(test.given)));
            EXPECT_TRUE(run.errorOutput.contains(Path(test.written))) << "the user is not told";
        }
        QFile::remove(Path(test.written));
    }
}

TEST_F(TilesetMaker, WritesANameWithoutAFolderIntoThePlayersOwnFolder)
{
    // The player's folder is made when missing, so that the game lists the
    // tileset at its next start; a name with a folder goes where it says.
    const QStringList pictures = WriteWidePictures(Path("pictures"));
    QDir().mkpath(Path("work"));
    struct Case {
        const char* what;
        QString output;
        QStringList environment;
        QString written;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", "Cats", {"XDG_DATA_HOME=" + Path("data")}, Path("data/kalvento/tilesets/Cats.ts")},
        {"under HOME",
         "Dogs.ts",
         {"XDG_DATA_HOME", "HOME=" + Path("home")},
         Path("home/.local/share/kalvento/tilesets/Dogs.ts")},
        {"a folder given", "./Here.ts", {"XDG_DATA_HOME=" + Path("data")}, Path("work/Here.ts")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const ToolRun run =
            RunTool(KALVENTO_TILESET_TOOL, pictures + QStringList{"-o", test.output}, test.environment, Path("work"));
        ASSERT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
        ExpectWideFaces(ReadWholeFile(test.written), false);
        EXPECT_TRUE(run.output.contains(test.written)) << "not told where: " << run.output.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Path("work/Cats.ts")));
    EXPECT_FALSE(QFile::exists(Path("data/kalvento/tilesets/Here.ts")));
}

TEST_F(TilesetMaker, TurnsAJpegAsItsOrientationSays)
{
    // The stored picture is tall, black above and white below. Shown as
    // its EXIF block says, it is tall or wide, the black half where the
    // turn puts it; `paper` lies outside the fitted picture. The larger one
    // is decoded at a reduced size, before it is turned.
    struct Case {
        int orientation;
        QPoint black;
        QPoint white;
        QPoint paper;
    };
    const Case cases[] = {
        {1, {32, 16}, {32, 48}, {8, 32}},
        {3, {32, 48}, {32, 16}, {8, 32}},
        {6, {48, 32}, {16, 32}, {32, 8}},
        {8, {16, 32}, {48, 32}, {32, 8}},
    };
    for (const int width : {64, 1024}) {
        for (const Case& test : cases) {
            SCOPED_TRACE(testing::Message() << "orientation " << test.orientation << ", " << width << " wide");
            WriteBytes(Path("turned.jpg"), JpegWithOrientation(test.orientation, width));
            QStringList arguments;
            for (int k = 0; k < TilesetSheet::kFaces; ++k)
                arguments << Path("turned.jpg");
            const ToolRun run = Make(arguments + QStringList{"-o", Path("out.ts")});
            ASSERT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
            const QByteArray ts = ReadWholeFile(Path("out.ts"));
            ASSERT_EQ(ts.size(), TilesetSheet::kFileBytes);
            EXPECT_LT(FacePixel(ts, 0, test.black.x(), test.black.y()), 40);
            EXPECT_GT(FacePixel(ts, 0, test.white.x(), test.white.y()), 215);
            EXPECT_GT(FacePixel(ts, 31, test.paper.x(), test.paper.y()), 215);
        }
    }
}
