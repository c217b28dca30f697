// Builds a tileset from pictures of any common format: 32 files, a folder of
// 32, or one sheet of 8 by 4 cells; fits each into its cell and writes the
// ".ts" file and an optional preview without ever leaving a partial file.
#pragma once

#include "TilesetMakerOptions.h"
#include "TilesetSheet.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class TilesetMaker {
public:
    /// Runs the whole job. Returns false with a message naming the file at
    /// fault in `error` when a picture is missing, unreadable or of the wrong
    /// count, or an output cannot be written or would replace a picture or
    /// the other output; then no output file is changed.
    static bool Run(const TilesetMakerOptions& options, QString* error);

    /// `picture` scaled to fit 64x64 with its aspect kept (not scaled when it
    /// is 64x64 already), centred on white, transparency over white.
    static QImage FitToCell(const QImage& picture);

private:
    /// The picture files to read, as the system names them: the 32 given,
    /// the folder's 32 or the one sheet.
    static bool ListPictures(const TilesetMakerOptions& options, QList<QByteArray>* pictures, QString* error);
    static bool FolderPictures(const QString& folder, QList<QByteArray>* pictures, QString* error);
    static bool FromFiles(const QList<QByteArray>& files, TilesetSheet* sheet, QString* error);
    static bool FromSheet(const QByteArray& path, TilesetSheet* sheet, QString* error);
    static bool WriteOutputs(const TilesetMakerOptions& options, const TilesetSheet& sheet, QString* error);
};
