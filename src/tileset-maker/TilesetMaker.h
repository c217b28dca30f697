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

class TilesetMaker {
public:
    /// The first half of the job, quick and before anything is read: finds
    /// the picture files to read, as the system names them (the 32 given,
    /// the folder's 32 or the one sheet), into `pictures`, and checks that
    /// the outputs may be written. False with a message naming the file at
    /// fault in `error` when a picture is missing or of the wrong count, or
    /// an output would replace a picture, the other output or no file.
    static bool Prepare(const TilesetMakerOptions& options, QList<QByteArray>* pictures, QString* error);

    /// The rest of the job, after Prepare: reads `pictures` and writes the
    /// outputs. False with a message naming the file at fault in `error`
    /// when a picture cannot be read or an output cannot be written; then no
    /// output file is changed.
    static bool Make(const TilesetMakerOptions& options, const QList<QByteArray>& pictures, QString* error);

    /// `picture` scaled to fit 64x64 with its aspect kept (not scaled when it
    /// is 64x64 already), centred on white, transparency over white.
    static QImage FitToCell(const QImage& picture);

private:
    static bool ListPictures(const TilesetMakerOptions& options, QList<QByteArray>* pictures, QString* error);
    static bool FolderPictures(const QByteArray& folder, QList<QByteArray>* pictures, QString* error);
    static bool FromFiles(const QList<QByteArray>& files, TilesetSheet* sheet, QString* error);
    static bool FromSheet(const QByteArray& path, TilesetSheet* sheet, QString* error);
    static bool WriteOutputs(const TilesetMakerOptions& options, const TilesetSheet& sheet, QString* error);
};
