// Command line of kalvento-tileset: which pictures make the faces, where the
// tileset and its preview go, and whether to invert. File names are kept as
// the bytes the system gave, so that names in any encoding name their files.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TilesetMakerOptions {
public:
    enum class Source { Files, Folder, Sheet };

    /// Parses the arguments after the program name. On a usage error returns
    /// false and sets `error`; `--help` and `--version` succeed with `help` or
    /// `version` set. An output named without a folder is placed in the
    /// folder of the player's own tilesets (PlayerTilesetFolder).
    bool Parse(const QList<QByteArray>& arguments, QString* error);

    /// The --help text.
    static QString Usage();

    bool help = false;
    bool version = false;
    bool invert = false;
    QByteArray outputPath;       ///< the tileset to write: `-o`'s value, with ".ts" added when it lacked it
    QByteArray givenOutputPath;  ///< `-o`'s value, in the player's folder when it named none
    QByteArray outputFolder;     ///< the player's folder when the output goes there, to be made; else empty
    QByteArray previewPath;      ///< empty when no preview is asked for
    Source source = Source::Files;
    QList<QByteArray> inputs;  ///< the picture files, or the one folder or sheet
    QString note;              ///< what the tool changed in what it was asked; empty when nothing

private:
    void AddTilesetEnding();
    bool PutInPlayerFolder(QString* error);
    bool TakeValue(const QList<QByteArray>& arguments, int* index, QByteArray* value, QString* error);
};
