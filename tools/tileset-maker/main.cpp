// kalvento-tileset: makes a Kalvento tileset (".ts") from ordinary pictures.
// See TilesetMakerOptions::Usage for the command line.
#include "TilesetMaker.h"
#include "TilesetMakerOptions.h"

#include <QCoreApplication>

#include <cstdio>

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
    return 0;
}
