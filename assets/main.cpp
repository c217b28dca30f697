// kalvento-assets: paints every picture the game ships and writes them in
// the game's file formats. Runs at build time; all randomness is seeded by
// constants, so two runs give byte-identical files.
//
//   kalvento-assets [--preview DIR] OUTDIR   tile back, background, tilesets
//   kalvento-assets --icons DIR SIZE...      the application icon, DIR/SIZE.png each
#include "BackgroundPainter.h"
#include "IconPainter.h"
#include "LettersTileset.h"
#include "RawPictureFile.h"
#include "ShapesTileset.h"
#include "SymbolsTileset.h"
#include "TileBackPainter.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>
#include <cstdlib>

namespace {

struct Asset {
    QString fileName;
    QByteArray bytes;
    QImage preview;
};

void Fail(const QString& message)
{
    std::fprintf(stderr, "kalvento-assets: %s\n", qPrintable(message));
    std::exit(1);
}

Asset TilesetAsset(const QString& name, const TilesetSheet& sheet)
{
    return {name + ".ts", sheet.FileBytes(), sheet.Preview(2)};
}

QList<Asset> PaintAll()
{
    QString error;
    const QRawFont letters = LettersTileset::LoadFont(&error);
    if (!letters.isValid())
        Fail(error);
    const QImage tileBack = TileBackPainter::Paint();
    const QImage background = BackgroundPainter::Paint();
    return {
        {"TileBack.rgb", RawPictureFile::Encode(tileBack, "TileBack"), tileBack.scaled(512, 512)},
        {"Background.rgb", RawPictureFile::Encode(background, "Backgrnd"), background},
        TilesetAsset("Shapes", ShapesTileset::Make()),
        TilesetAsset("Letters", LettersTileset::Make(letters)),
        TilesetAsset("Symbols", SymbolsTileset::Make()),
    };
}

void SavePng(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        Fail(QStringLiteral("cannot write %1").arg(path));
}

void WriteAssets(const QString& outDir, const QString& previewDir)
{
    for (const QString& dir : {outDir, previewDir}) {
        if (!dir.isEmpty() && !QDir().mkpath(dir))
            Fail(QStringLiteral("cannot create folder %1").arg(dir));
    }
    for (const Asset& asset : PaintAll()) {
        QString error;
        if (!RawPictureFile::Write(QDir(outDir).filePath(asset.fileName), asset.bytes, &error))
            Fail(error);
        if (!previewDir.isEmpty())
            SavePng(asset.preview, QDir(previewDir).filePath(asset.fileName + ".png"));
    }
}

// One picture per size, named after it: the build embeds them in the game and
// installs them into the icon theme.
void WriteIcons(const QString& dir, const QStringList& sizes)
{
    if (!QDir().mkpath(dir))
        Fail(QStringLiteral("cannot create folder %1").arg(dir));
    for (const QString& sizeText : sizes) {
        bool isNumber = false;
        const int size = sizeText.toInt(&isNumber);
        if (!isNumber || size < 1 || size > 1024)
            Fail(QStringLiteral("not an icon size: %1").arg(sizeText));
        SavePng(IconPainter::Paint(size), QDir(dir).filePath(QString::number(size) + ".png"));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);

    if (args.size() >= 3 && args[0] == "--icons") {
        WriteIcons(args[1], args.mid(2));
        return 0;
    }
    QString previewDir;
    if (args.size() == 3 && args[0] == "--preview") {
        previewDir = args[1];
        args = args.mid(2);
    }
    if (args.size() != 1 || args[0].startsWith('-')) {
        std::fprintf(stderr, "usage: kalvento-assets [--preview DIR] OUTDIR\n"
                             "       kalvento-assets --icons DIR SIZE...\n");
        return 2;
    }
    WriteAssets(args[0], previewDir);
    return 0;
}
