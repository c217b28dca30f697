// kalvento-tileset: makes a Kalvento tileset (".ts") from ordinary pictures.
// See TilesetMakerOptions::Usage for the command line.
#include "TilesetMaker.h"
#include "TilesetMakerOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

/// The absolute path of `path`, as text to show.
QString Absolute(const QByteArray& path)
{
    return QFileInfo(QFile::decodeName(path)).absoluteFilePath();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // image format plugins are found through it
    // File names are taken as the bytes they are: QCoreApplication::arguments
    // would turn those that are not valid in the locale's encoding into others.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    TilesetMakerOptions options;
    QString error;
    if (!options.Parse(arguments, &error)) {
        std::fprintf(stderr, "kalvento-tileset: %s\n\n%s", qPrintable(error), qPrintable(TilesetMakerOptions::Usage()));
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(TilesetMakerOptions::Usage()), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs("kalvento-tileset " KALVENTO_VERSION "\n", stdout);
        return 0;
    }
    if (!options.outputFolder.isEmpty() && !QDir().mkpath(QFile::decodeName(options.outputFolder))) {
        std::fprintf(stderr, "kalvento-tileset: cannot make the folder %s\n",
                     qPrintable(QFile::decodeName(options.outputFolder)));
        return 1;
    }
    QList<QByteArray> pictures;
    if (!TilesetMaker::Prepare(options, &pictures, &error)) {
        std::fprintf(stderr, "kalvento-tileset: %s\n", qPrintable(error));
        return 1;
    }
    // Said only of an output that passed its checks.
    if (!options.note.isEmpty())
        std::fprintf(stderr, "kalvento-tileset: %s\n", qPrintable(options.note));
    if (!TilesetMaker::Make(options, pictures, &error)) {
        std::fprintf(stderr, "kalvento-tileset: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("Wrote the tileset %s\n", qPrintable(Absolute(options.outputPath)));
    if (!options.previewPath.isEmpty())
        std::printf("Wrote its preview %s\n", qPrintable(Absolute(options.previewPath)));
    return 0;
}
