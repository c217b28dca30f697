// The tileset maker's work: finding and reading the pictures, fitting them
// into cells, and committing the outputs through QSaveFile (a temporary file
// in the output's folder renamed into place) only when everything succeeded.
#include "TilesetMaker.h"

#include "OutputCheck.h"
#include "InputPicture.h"
#include "PictureFolder.h"

#include <QFile>
#include <QPainter>
#include <QSaveFile>

#include <memory>

QImage TilesetMaker::FitToCell(const QImage& picture)
{
    constexpr int kCell = TilesetSheet::kCell;
    // This format has no alpha channel, so transparent parts of the picture blend with the white
    // below them. The fill is needed because a new QImage starts with undefined pixels.
    QImage cell(kCell, kCell, QImage::Format_RGB32);
    cell.fill(Qt::white);
    const QImage fitted = picture.size() == QSize(kCell, kCell)
        ? picture
        : picture.scaled(kCell, kCell, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&cell);
    // Splits the unused space evenly: a 200x100 picture is scaled to 64x32 and drawn at (0, 16),
    // with white bands above and below.
    painter.drawImage((kCell - fitted.width()) / 2, (kCell - fitted.height()) / 2, fitted);
    return cell;
}

bool TilesetMaker::FolderPictures(const QString& folder, QList<QByteArray>* pictures, QString* error)
{
    if (!PictureFolder::List(QFile::encodeName(folder), pictures, error))
        return false;
    // The list's order decides the faces, as FromFiles gives entry k to face k; a missing or
    // surplus file would leave that mapping unclear, so any other count is refused.
    if (pictures->size() != TilesetSheet::kFaces) {
        *error = QStringLiteral("%1 holds %2 picture files; a tileset needs exactly %3")
                     .arg(folder).arg(pictures->size()).arg(TilesetSheet::kFaces);
        return false;
    }
    return true;
}

bool TilesetMaker::ListPictures(const TilesetMakerOptions& options, QList<QByteArray>* pictures, QString* error)
{
    // Takes the first input without a check, so options must come with at least one.
    if (options.source == TilesetMakerOptions::Source::Folder)
        return FolderPictures(options.inputs.first(), pictures, error);
    for (const QString& input : options.inputs)
        *pictures << QFile::encodeName(input);
    // Only separate files are counted here: FolderPictures has its own check, and a sheet is a
    // single picture.
    if (options.source == TilesetMakerOptions::Source::Files && pictures->size() != TilesetSheet::kFaces) {
        *error = QStringLiteral("%1 pictures given; a tileset needs exactly %2")
                     .arg(pictures->size()).arg(TilesetSheet::kFaces);
        return false;
    }
    return true;
}

// Relies on ListPictures for the count, since it indexes kFaces entries without looking at the
// list's size. The first unreadable picture ends the job.
bool TilesetMaker::FromFiles(const QList<QByteArray>& files, TilesetSheet* sheet, QString* error)
{
    for (int face = 0; face < TilesetSheet::kFaces; ++face) {
        QImage picture;
        if (!InputPicture::Read(files[face], &picture, error))
            return false;
        sheet->SetFace(face, FitToCell(picture));
    }
    return true;
}

bool TilesetMaker::FromSheet(const QByteArray& path, TilesetSheet* sheet, QString* error)
{
    QImage picture;
    if (!InputPicture::Read(path, &picture, error))
        return false;
    // Whole-number division: a sheet 515 pixels wide has cells of 64, and its last 3 columns are
    // ignored. Likewise, left-over rows at the bottom are dropped.
    const int cellWidth = picture.width() / TilesetSheet::kColumns;
    const int cellHeight = picture.height() / TilesetSheet::kRows;
    // Fewer than 8 pixels across or 4 down gives a cell size of 0, from which nothing could be
    // cut.
    if (cellWidth == 0 || cellHeight == 0) {
        *error = QStringLiteral("%1 is too small to hold 8 by 4 cells").arg(InputPicture::Shown(path));
        return false;
    }
    // Cell rows count from the bottom of the sheet, as in the game's texture.
    for (int face = 0; face < TilesetSheet::kFaces; ++face) {
        // Face 0 comes from the bottom left cell. Face 10 has column 2 and rowFromTop 4 - 1 - 1 =
        // 2, the second row from the bottom.
        const int column = face % TilesetSheet::kColumns;
        const int rowFromTop = TilesetSheet::kRows - 1 - face / TilesetSheet::kColumns;
        const QImage cell = picture.copy(column * cellWidth, rowFromTop * cellHeight, cellWidth, cellHeight);
        sheet->SetFace(face, FitToCell(cell));
    }
    return true;
}

bool TilesetMaker::WriteOutputs(const TilesetMakerOptions& options, const TilesetSheet& sheet, QString* error)
{
    // Both outputs are written to their temporary files first and renamed
    // into place only when both writes succeeded.
    QSaveFile tileset(options.outputPath);
    // Stays null when no preview is wanted, which the commit step below tests. A QSaveFile
    // destroyed without a commit discards its temporary file, so the early returns need no
    // clean-up.
    std::unique_ptr<QSaveFile> preview;
    // A short write counts as a failure too, hence the comparison with the full file size.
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
    // The commit flushes before it renames, so a write error may surface only now; the old file at
    // the output path is then kept.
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
    QList<QByteArray> pictures;
    // The order matters: the output check compares against the listed pictures, and it runs before
    // any of them is decoded, so a bad output path is refused early.
    if (!ListPictures(options, &pictures, error) || !OutputCheck::Check(options, pictures, error))
        return false;
    TilesetSheet sheet;
    // Folder and Files share one path from here, because ListPictures has turned both into a plain
    // list of files.
    const bool built = options.source == TilesetMakerOptions::Source::Sheet
        ? FromSheet(pictures.first(), &sheet, error)
        : FromFiles(pictures, &sheet, error);
    if (!built)
        return false;
    // Done once the faces are in place, since it acts on the sheet and not on the source pictures.
    if (options.invert)
        sheet.Invert();
    return WriteOutputs(options, sheet, error);
}
