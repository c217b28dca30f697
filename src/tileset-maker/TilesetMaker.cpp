// The tileset maker's work: finding and reading the pictures, fitting them
// into cells, and committing the outputs (each a temporary file in the
// output's folder renamed into place) only when everything succeeded.
#include "TilesetMaker.h"

#include "InputPicture.h"
#include "OutputCheck.h"
#include "OutputFile.h"
#include "PictureFolder.h"

#include <QPainter>

#include <memory>

namespace {

// Pictures are read with at least this many pixels along each side for each
// one of the face they become, so that scaling them down loses nothing.
constexpr int kDetail = 4;
constexpr int kFaceSide = kDetail * TilesetSheet::kCell;
constexpr int kSheetSide = kDetail * TilesetSheet::kWidth;

}  // namespace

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

bool TilesetMaker::FolderPictures(const QByteArray& folder, QList<QByteArray>* pictures, QString* error)
{
    if (!PictureFolder::List(folder, pictures, error))
        return false;
    if (pictures->size() != TilesetSheet::kFaces) {
        *error = QStringLiteral("%1 holds %2 picture files; a tileset needs exactly %3")
                     .arg(InputPicture::Shown(folder))
                     .arg(pictures->size())
                     .arg(TilesetSheet::kFaces);
        return false;
    }
    return true;
}

bool TilesetMaker::ListPictures(const TilesetMakerOptions& options, QList<QByteArray>* pictures, QString* error)
{
    if (options.source == TilesetMakerOptions::Source::Folder)
        return FolderPictures(options.inputs.first(), pictures, error);
    *pictures = options.inputs;
    if (options.source == TilesetMakerOptions::Source::Files && pictures->size() != TilesetSheet::kFaces) {
        *error = QStringLiteral("%1 pictures given; a tileset needs exactly %2")
                     .arg(pictures->size())
                     .arg(TilesetSheet::kFaces);
        return false;
    }
    return true;
}

bool TilesetMaker::FromFiles(const QList<QByteArray>& files, TilesetSheet* sheet, QString* error)
{
    for (int face = 0; face < TilesetSheet::kFaces; ++face) {
        QImage picture;
        if (!InputPicture::Read(files[face], kFaceSide, &picture, error))
            return false;
        sheet->SetFace(face, FitToCell(picture));
    }
    return true;
}

bool TilesetMaker::FromSheet(const QByteArray& path, TilesetSheet* sheet, QString* error)
{
    QImage picture;
    if (!InputPicture::Read(path, kSheetSide, &picture, error))
        return false;
    const int cellWidth = picture.width() / TilesetSheet::kColumns;
    const int cellHeight = picture.height() / TilesetSheet::kRows;
    if (cellWidth == 0 || cellHeight == 0) {
        *error = QStringLiteral("%1 is too small to hold 8 by 4 cells").arg(InputPicture::Shown(path));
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

bool TilesetMaker::WriteOutputs(const TilesetMakerOptions& options, const TilesetSheet& sheet, QString* error)
{
    // Both outputs exist before either is written: only then do two names
    // of one file show as one (a link to a file yet to be made, a folder
    // mounted twice). They are renamed into place only when both were written.
    OutputFile tileset(options.outputPath);
    std::unique_ptr<OutputFile> preview;
    if (!options.previewPath.isEmpty())
        preview = std::make_unique<OutputFile>(options.previewPath);
    if (!tileset.Reserve(error) || (preview && !preview->Reserve(error)))
        return false;
    if (preview && tileset.IsSameFile(*preview)) {
        *error = OutputCheck::OneFileMessage(options.outputPath, options.previewPath);
        return false;
    }
    if (!tileset.Open(error))
        return false;
    if (tileset.Device()->write(sheet.FileBytes()) != TilesetSheet::kFileBytes) {
        *error = QStringLiteral("cannot write %1: %2")
                     .arg(InputPicture::Shown(options.outputPath), tileset.Device()->errorString());
        return false;
    }
    if (preview) {
        if (!preview->Open(error))
            return false;
        if (!sheet.Preview(2).save(preview->Device(), "PNG")) {
            *error = QStringLiteral("cannot write %1: %2")
                         .arg(InputPicture::Shown(options.previewPath), preview->Device()->errorString());
            return false;
        }
    }
    return tileset.Commit(error) && (!preview || preview->Commit(error));
}

bool TilesetMaker::Prepare(const TilesetMakerOptions& options, QList<QByteArray>* pictures, QString* error)
{
    return ListPictures(options, pictures, error) && OutputCheck::Check(options, *pictures, error);
}

bool TilesetMaker::Make(const TilesetMakerOptions& options, const QList<QByteArray>& pictures, QString* error)
{
    TilesetSheet sheet;
    const bool built = options.source == TilesetMakerOptions::Source::Sheet ? FromSheet(pictures.first(), &sheet, error)
                                                                            : FromFiles(pictures, &sheet, error);
    if (!built)
        return false;
    if (options.invert)
        sheet.Invert();
    return WriteOutputs(options, sheet, error);
}
