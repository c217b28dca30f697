// kalvento-tileset: makes a Kalvento tileset (".ts") from ordinary pictures.
// See TilesetMakerOptions::Usage for the command line.
#include "TilesetMaker.h"
#include "TilesetMakerOptions.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // image format plugins are found through it
    TilesetMakerOptions options;
    QString error;
    if (!options.Parse(app.arguments().mid(1), &error)) {
        std::fprintf(stderr, "kalvento-tileset: %s\n\n%s", qPrintable(error), qPrintable(TilesetMakerOptions::Usage()));
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(TilesetMakerOptions::Usage()), stdout);
        return 0;
    }
    if (!options.note.isEmpty())
        std::fprintf(stderr, "kalvento-tileset: %s\n", qPrintable(options.note));
    if (!TilesetMaker::Run(options, &error)) {
        std::fprintf(stderr, "kalvento-tileset: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
