// Argument parsing for kalvento-tileset; a plain loop, since Qt's parser
// would need a QCoreApplication per call and the rules are few.
#include "TilesetMakerOptions.h"

#include "Platform.h"

#include <QFile>

#include <sys/stat.h>

namespace {

/// The kind of file at `path` (links followed); 0 when there is none.
mode_t FileType(const QByteArray& path)
{
    struct stat status {};
    // S_IFMT drops the permission bits, so callers can compare the result with S_IFDIR or S_IFREG
    // directly. A failure of stat for another reason, such as a folder that may not be searched,
    // also gives 0.
    return ::stat(path.constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

}  // namespace

// Counts and sizes are spelled out in the text, so a change to the sheet's layout has to be
// repeated here.
QString TilesetMakerOptions::Usage()
{
    return QStringLiteral("usage: kalvento-tileset [--invert] [--preview SHEET.png] -o OUT.ts PICTURE... (32 of them)\n"
                          "       kalvento-tileset [--invert] [--preview SHEET.png] -o OUT.ts FOLDER\n"
                          "       kalvento-tileset [--invert] [--preview SHEET.png] -o OUT.ts --sheet SHEET\n"
                          "\n"
                          "Makes a Kalvento tileset of 32 faces. Each picture (PNG, JPEG, BMP, GIF, ...)\n"
                          "is fitted into a 64x64 cell, keeping its shape, centred on white, and turned\n"
                          "to grey. Dark parts darken the tile; white leaves it as it is. The outer\n"
                          "2 pixels of each cell do not show in the game.\n"
                          "\n"
                          "  PICTURE...       exactly 32 picture files, face 0 first\n"
                          "  FOLDER           a folder holding exactly 32 picture files, taken in name order\n"
                          "  --sheet SHEET    one picture of 8 by 4 cells, laid out as the game's texture:\n"
                          "                   faces 0-7 in the bottom row, 24-31 in the top row\n"
                          "  -o OUT.ts        the tileset to write (.ts is added when OUT does not end\n"
                          "                   in it). An OUT without a folder goes into the folder of\n"
                          "                   your own tilesets, which the game lists and this makes\n"
                          "                   when missing: $XDG_DATA_HOME/kalvento/tilesets, that is\n"
                          "                   ~/.local/share/kalvento/tilesets; -o ./OUT.ts writes here\n"
                          "  --invert         swap black and white\n"
                          "  --preview FILE   also write a PNG showing the faces as the game shows them\n"
                          "  --help           show this text\n"
                          "  --version        show the version\n");
}

// Leaves the index on the value, so that the caller's loop steps past it: with "-o a.ts x.png" it
// goes from 0 to 1, and the loop goes on with "x.png". The value is taken whatever it looks like,
// so "-o --invert" names a file "--invert".
bool TilesetMakerOptions::TakeValue(const QList<QByteArray>& arguments, int* index, QByteArray* value, QString* error)
{
    const QByteArray option = arguments[*index];
    if (*index + 1 >= arguments.size()) {
        *error = QStringLiteral("%1 needs a file name").arg(QFile::decodeName(option));
        return false;
    }
    *value = arguments[++*index];
    return true;
}

// The loop only collects, and the checks that need all the arguments follow it, so options and
// pictures may come in any order. A false return can leave the fields partly filled.
bool TilesetMakerOptions::Parse(const QList<QByteArray>& arguments, QString* error)
{
    QByteArray sheetPath;
    for (int i = 0; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // Returns before the checks below, so help needs no output path. An error in an
            // earlier argument still comes first.
            help = true;
            return true;
        }
        if (argument == "--version") {
            version = true;
            return true;
        }
        if (argument == "--invert") {
            invert = true;
        } else if (argument == "-o" || argument == "--output") {
            if (!TakeValue(arguments, &i, &outputPath, error))
                return false;
        } else if (argument == "--preview") {
            if (!TakeValue(arguments, &i, &previewPath, error))
                return false;
        } else if (argument == "--sheet") {
            if (!TakeValue(arguments, &i, &sheetPath, error))
                return false;
        } else if (argument.startsWith('-')) {
            *error = QStringLiteral("unknown option %1").arg(QFile::decodeName(argument));
            return false;
        } else {
            // Anything starting with a dash was taken as an option above, so a picture named
            // "-a.png" has to be given as "./-a.png".
            inputs << argument;
        }
    }
    if (outputPath.isEmpty()) {
        *error = QStringLiteral("no output given; use -o OUT.ts");
        return false;
    }
    if (!sheetPath.isEmpty()) {
        if (!inputs.isEmpty()) {
            *error = QStringLiteral("--sheet takes no other pictures");
            return false;
        }
        source = Source::Sheet;
        // The sheet becomes the only input, so later steps find what to read in inputs whatever
        // the source is.
        inputs << sheetPath;
    } else if (inputs.size() == 1 && FileType(inputs[0]) == S_IFDIR) {
        source = Source::Folder;
    } else {
        // The count is not checked here: a single picture file also ends up as Files, and
        // TilesetMaker::ListPictures refuses it.
        source = Source::Files;
    }
    // Only a bare name is moved; "./OUT.ts" has a slash and stays where it points.
    if (!outputPath.contains('/') && !PutInPlayerFolder(error))
        return false;
    // Taken after the folder is added but before the ending is, so it is a full path that can be
    // compared with the pictures. For "pics/face00.png" it keeps that name while outputPath
    // becomes "pics/face00.png.ts".
    givenOutputPath = outputPath;
    AddTilesetEnding();
    return true;
}

bool TilesetMakerOptions::PutInPlayerFolder(QString* error)
{
    // The game lists no folder whose path is longer than this either.
    char folder[256];
    if (!PlayerTilesetFolder(folder, sizeof folder)) {
        *error = QStringLiteral("no folder for your own tilesets is known (no home folder, or a path of over "
                                "255 characters); give -o a folder, as in -o ./%1")
                     .arg(QFile::decodeName(outputPath));
        return false;
    }
    outputFolder = folder;
    // Joined with nothing between, so the folder's text has to end in a slash already.
    outputPath = outputFolder + outputPath;
    return true;
}

void TilesetMakerOptions::AddTilesetEnding()
{
    // The game lists only names of at least one character and ".ts", in
    // lower case; any other output would be a tileset it never offers. An
    // existing folder or device is left as given, to be refused by name.
    const QByteArray name = outputPath.mid(outputPath.lastIndexOf('/') + 1);
    const mode_t type = FileType(outputPath);
    // A path ending in a slash has an empty name and is left alone too. Type 0 is a file yet to be
    // made, which does get the ending.
    if (name.isEmpty() || (type != 0 && type != S_IFREG))
        return;
    // The size test leaves out the bare name ".ts", which becomes ".ts.ts". The case must match as
    // well: "A.TS" becomes "A.TS.ts".
    if (name.size() > 3 && name.endsWith(".ts"))
        return;
    outputPath += ".ts";
    // Relies on Parse having set givenOutputPath before the ending was added. This is information
    // for the user, not an error, and parsing still succeeds.
    note = QStringLiteral("writing %1 instead of %2, since the game lists only files ending in .ts")
               .arg(QFile::decodeName(outputPath), QFile::decodeName(givenOutputPath));
}
