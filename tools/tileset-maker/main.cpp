// kalvento-tileset: makes a Kalvento tileset (".ts") from ordinary pictures.
// See TilesetMakerOptions::Usage for the command line.
#include "TilesetMaker.h"
#include "TilesetMakerOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

// Exit status: 0 for success or help, 1 when the job fails, 2 for a usage error, so that a calling
// script can tell the last two apart.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // image format plugins are found through it
    TilesetMakerOptions options;
    QString error;
    // Qt's own argument list already holds decoded QStrings; mid(1) drops the program name, as
    // Parse expects.
    if (!options.Parse(app.arguments().mid(1), &error)) {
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
    // Notes go to stderr like the errors, which keeps stdout for the results.
    if (!options.note.isEmpty())
        std::fprintf(stderr, "kalvento-tileset: %s\n", qPrintable(options.note));
    // Must come before Run, because QSaveFile creates its temporary file in the output's folder
    // and does not make that folder. An existing folder counts as success for mkpath.
    if (!options.outputFolder.isEmpty() && !QDir().mkpath(options.outputFolder)) {
        std::fprintf(stderr, "kalvento-tileset: cannot make the folder %s\n", qPrintable(options.outputFolder));
        return 1;
    }
    if (!TilesetMaker::Run(options, &error)) {
        std::fprintf(stderr, "kalvento-tileset: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("Wrote the tileset %s\n", qPrintable(QFileInfo(options.outputPath).absoluteFilePath()));
    if (!options.previewPath.isEmpty())
        std::printf("Wrote its preview %s\n", qPrintable(QFileInfo(options.previewPath).absoluteFilePath()));
    return 0;
}
