// Tileset sheet: painting faces into cells, the ".ts" encoding and the in-play
// preview, which darkens by the game's own grey-to-alpha rule.
#include "TilesetSheet.h"

#include "Palette.h"
#include "RawPictureFile.h"

#include <QPainter>

#include <algorithm>

static_assert(TilesetSheet::kRows * TilesetSheet::kCell == TilesetSheet::kHeight, "square cells fill the sheet");

TilesetSheet::TilesetSheet()
    : sheet_(kWidth, kHeight, QImage::Format_Grayscale8)
{
    sheet_.fill(255);
}

QRect TilesetSheet::CellRect(int index)
{
    Q_ASSERT(index >= 0 && index < kFaces);
    const int column = index % kColumns;
    const int rowFromBottom = index / kColumns;
    return QRect(column * kCell, kHeight - (rowFromBottom + 1) * kCell, kCell, kCell);
}

void TilesetSheet::PaintFace(int index, const std::function<void(QPainter&)>& draw)
{
    QImage canvas(kCell, kCell, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        draw(painter);
    }
    SetFace(index, canvas);
}

void TilesetSheet::SetFace(int index, const QImage& face)
{
    Q_ASSERT(face.size() == QSize(kCell, kCell));
    // qGray's integer weights map an equal red, green and blue back to the
    // same grey, so a grey picture passes through unchanged.
    const QImage rgb = face.convertToFormat(QImage::Format_RGB32);
    const QRect cell = CellRect(index);
    for (int y = 0; y < kCell; ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* to = sheet_.scanLine(cell.top() + y) + cell.left();
        std::transform(from, from + kCell, to, [](QRgb pixel) { return uchar(qGray(pixel)); });
    }
}

QImage TilesetSheet::Face(int index) const
{
    return sheet_.copy(CellRect(index));
}

void TilesetSheet::Invert()
{
    sheet_.invertPixels();
}

QByteArray TilesetSheet::FileBytes() const
{
    return RawPictureFile::Encode(sheet_, "Tileset");
}

TilesetSheet TilesetSheet::FromFileBytes(const QByteArray& bytes)
{
    TilesetSheet result;
    result.sheet_ = RawPictureFile::Decode(bytes, kWidth, kHeight, QImage::Format_Grayscale8);
    return result;
}

QImage TilesetSheet::Preview(int scale) const
{
    // The game shows 60.8 of each cell's 64 pixels; round the hidden band to
    // 2 pixels so the preview keeps whole pixels at scale 1.
    constexpr int kHidden = 2;
    QImage preview(kWidth, kHeight, QImage::Format_RGB888);
    const QColor paper(Palette::kTilePaper);
    for (int y = 0; y < kHeight; ++y) {
        const uchar* grey = sheet_.constScanLine(y);
        uchar* rgb = preview.scanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            const int inCellX = x % kCell, inCellY = y % kCell;
            const bool hidden =
                inCellX < kHidden || inCellX >= kCell - kHidden || inCellY < kHidden || inCellY >= kCell - kHidden;
            const int alpha = TilesetAlpha(grey[x]);
            const QColor colour =
                hidden ? QColor(Palette::kFelt)
                       : QColor(paper.red() * alpha / 255, paper.green() * alpha / 255, paper.blue() * alpha / 255);
            rgb[3 * x] = colour.red();
            rgb[3 * x + 1] = colour.green();
            rgb[3 * x + 2] = colour.blue();
        }
    }
    return preview.scaled(preview.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
