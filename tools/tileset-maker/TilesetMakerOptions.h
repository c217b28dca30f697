// Command line of kalvento-tileset: which pictures make the faces, where the
// tileset and its preview go, and whether to invert.
#pragma once

#include <QString>
#include <QStringList>

class TilesetMakerOptions {
public:
    enum class Source { Files, Folder, Sheet };

    /// Parses the arguments after the program name. On a usage error returns
    /// false and sets `error`; `--help` succeeds with `help` set.
    bool Parse(const QStringList& arguments, QString* error);

    /// The --help text.
    static QString Usage();

    bool help = false;
    bool invert = false;
    QString outputPath;   ///< the tileset to write: `-o`'s value, with ".ts" added when it lacked it
    QString givenOutputPath;  ///< `-o`'s value as given
    QString previewPath;  ///< empty when no preview is asked for
    Source source = Source::Files;
    QStringList inputs;   ///< the picture files, or the one folder or sheet
    QString note;         ///< what the tool changed in what it was asked; empty when nothing

private:
    void AddTilesetEnding();
    bool TakeValue(const QStringList& arguments, int* index, QString* value, QString* error);
};
