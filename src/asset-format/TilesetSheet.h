// One tileset: 32 grey faces of 64x64 pixels in a 512x256 sheet, held upright
// as the game's texture shows it (face k in cell column k % 8, cell row k / 8
// counted from the bottom). Knows the ".ts" file plan and how faces look in play.
#pragma once

#include "PictureFile.h"

#include <functional>
#include <QByteArray>
#include <QImage>
#include <QRect>

class QPainter;

class TilesetSheet {
public:
    static constexpr int kFaces = 32;
    static constexpr int kColumns = 8;
    static constexpr int kRows = 4;
    static constexpr int kWidth = kTilesetWidth;  ///< the game's tileset texture, pixels
    static constexpr int kHeight = kTilesetHeight;
    static constexpr int kCell = kWidth / kColumns;  ///< cell side in pixels
    static constexpr int kFileBytes = int{kPictureHeaderBytes + kTilesetGreyBytes};

    /// A white sheet.
    TilesetSheet();

    /// Rectangle of face `index` (0..31) in the upright sheet.
    static QRect CellRect(int index);

    /// Calls `draw` with a painter on a white, antialiased 64x64 canvas whose
    /// origin is the cell's top-left corner, then stores the result as face `index`.
    void PaintFace(int index, const std::function<void(QPainter&)>& draw);

    /// Stores a 64x64 opaque image (any format) as face `index`, converted to grey.
    void SetFace(int index, const QImage& face);

    /// Face `index` as a 64x64 Format_Grayscale8 image.
    QImage Face(int index) const;

    /// The whole upright sheet, Format_Grayscale8.
    const QImage& Image() const { return sheet_; }

    /// Swaps black and white in every face.
    void Invert();

    /// The ".ts" file: header and sheet, bottom row first.
    QByteArray FileBytes() const;

    /// The sheet from ".ts" file bytes; a null image inside when they are too short.
    static TilesetSheet FromFileBytes(const QByteArray& bytes);

    /// The faces as the game shows them: each cell's central 95% darkening the
    /// tile's paper by the game's TilesetAlpha, the hidden cell border drawn as
    /// table felt. Upright RGB image of `scale` times the sheet's size.
    QImage Preview(int scale) const;

private:
    QImage sheet_;
};
