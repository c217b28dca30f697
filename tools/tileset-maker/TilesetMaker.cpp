// The tileset maker's work: reading pictures with QImageReader, fitting them
// into cells, and committing the outputs through QSaveFile (a temporary file
// in the output's folder renamed into place) only when everything succeeded.
#include "TilesetMaker.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <memory>

QImage TilesetMaker::FitToCell(const QImage& picture)
{
    constexpr int kCell = TilesetSheet::kCell;
    QImage cell(kCell, kCell, QImage::Format_RGB32);
    cell.fill(Qt::white);
    const QImage fitted = picture.size() == QSize(kCell, kCell)
        ? picture
        : picture.scaled(kCell, kCell, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&cell);
    painter.drawImage((kCell - fitted.width()) / 2, (kCell - fitted.height()) / 2, fitted);
    return cell;
}

bool TilesetMaker::ReadPicture(const QString& path, QImage* picture, QString* error)
{
    QImageReader reader(path);
    *picture = reader.read();
    if (picture->isNull()) {
        *error = QStringLiteral("cannot read %1 as a picture: %2").arg(path, reader.errorString());
        return false;
    }
    return true;
}

bool TilesetMaker::FolderPictures(const QString& folder, QStringList* files, QString* error)
{
    QStringList pictureSuffixes;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        pictureSuffixes << QString::fromLatin1(format).toLower();
    const QDir dir(folder);
    QStringList names = dir.entryList(QDir::Files, QDir::NoSort);
    std::sort(names.begin(), names.end());  // plain name order, the same in every locale
    for (const QString& name : names) {
        if (pictureSuffixes.contains(QFileInfo(name).suffix().toLower()))
            *files << dir.filePath(name);
    }
    if (files->size() != TilesetSheet::kFaces) {
        *error = QStringLiteral("%1 holds %2 picture files; a tileset needs exactly %3")
                     .arg(folder).arg(files->size()).arg(TilesetSheet::kFaces);
        return false;
    }
    return true;
}

bool TilesetMaker::FromFiles(const QStringList& files, TilesetSheet* sheet, QString* error)
{
    if (files.size() != TilesetSheet::kFaces) {
        *error = QStringLiteral("%1 pictures given; a tileset needs exactly %2")
                     .arg(files.size()).arg(TilesetSheet::kFaces);
        return false;
    }
    for (int face = 0; face < TilesetSheet::kFaces; ++face) {
        QImage picture;
        if (!ReadPicture(files[face], &picture, error))
            return false;
        sheet->SetFace(face, FitToCell(picture));
    }
    return true;
}

bool TilesetMaker::FromSheet(const QString& path, TilesetSheet* sheet, QString* error)
{
    QImage picture;
    if (!ReadPicture(path, &picture, error))
        return false;
    const int cellWidth = picture.width() / TilesetSheet::kColumns;
    const int cellHeight = picture.height() / TilesetSheet::kRows;
    if (cellWidth == 0 || cellHeight == 0) {
        *error = QStringLiteral("%1 is too small to hold 8 by 4 cells").arg(path);
        return false;
    }
    // Cell rows count from the bottom of the sheet, as in the game's texture.
    for (int face = 0; face < TilesetSheet::kFaces; ++face) {
        const int column = face % TilesetSheet::kColumns;
        const int rowFromTop = TilesetSheet::kRows - 1 - face / TilesetSheet::kColumns;
        const QImage cell = picture.copy(column * cellWidth, rowFromTop * cellHeight, cellWidth, cellHeight);
        sheet->SetFace(face, FitToCell(cell));
    }
    return true;
}

bool TilesetMaker::BuildSheet(const TilesetMakerOptions& options, TilesetSheet* sheet, QString* error)
{
    switch (options.source) {
    case TilesetMakerOptions::Source::Sheet:
        return FromSheet(options.inputs.first(), sheet, error);
    case TilesetMakerOptions::Source::Folder: {
        QStringList files;
        return FolderPictures(options.inputs.first(), &files, error) && FromFiles(files, sheet, error);
    }
    case TilesetMakerOptions::Source::Files:
        return FromFiles(options.inputs, sheet, error);
    }
    return false;
}

bool TilesetMaker::WriteOutputs(const TilesetMakerOptions& options, const TilesetSheet& sheet, QString* error)
{
    // Both outputs are written to their temporary files first and renamed
    // into place only when both writes succeeded.
    QSaveFile tileset(options.outputPath);
    std::unique_ptr<QSaveFile> preview;
    if (!tileset.open(QIODevice::WriteOnly) || tileset.write(sheet.FileBytes()) != TilesetSheet::kFileBytes) {
        *error = QStringLiteral("cannot write %1: %2").arg(options.outputPath, tileset.errorString());
        return false;
    }
    if (!options.previewPath.isEmpty()) {
        preview = std::make_unique<QSaveFile>(options.previewPath);
        if (!preview->open(QIODevice::WriteOnly) || !sheet.Preview(2).save(preview.get(), "PNG")) {
            *error = QStringLiteral("cannot write %1: %2").arg(options.previewPath, preview->errorString());
            return false;
        }
    }
    if (!tileset.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(options.outputPath, tileset.errorString());
        return false;
    }
    if (preview && !preview->commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(options.previewPath, preview->errorString());
        return false;
    }
    return true;
}

bool TilesetMaker::Run(const TilesetMakerOptions& options, QString* error)
{
    TilesetSheet sheet;
    if (!BuildSheet(options, &sheet, error))
        return false;
    if (options.invert)
        sheet.Invert();
    return WriteOutputs(options, sheet, error);
}
