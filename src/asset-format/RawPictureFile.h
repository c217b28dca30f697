// The game's raw picture files: a 32-byte header, then the pixels with the
// bottom row first (OpenGL's row order). RGB pictures and grey tilesets share
// the plan; this class turns upright QImages into such files and back.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

/// The header's size is the game's own, kPictureHeaderBytes (picture/PictureFile.h).
class RawPictureFile {
public:
    /// Encodes `picture` (Format_RGB888 or Format_Grayscale8, row 0 at the
    /// top) as header + pixels, bottom row first. `kind` is a short tag of at
    /// most 8 characters stored in the header ("TileBack", "Tileset", ...).
    static QByteArray Encode(const QImage& picture, const char* kind);

    /// Decodes the pixels of a file made by Encode, or of any file with the
    /// same plan, into an upright image of the given size and format
    /// (Format_RGB888 or Format_Grayscale8). Returns a null image when
    /// `bytes` is too short to hold them; the header is not looked at.
    static QImage Decode(const QByteArray& bytes, int width, int height, QImage::Format format);

    /// Writes `bytes` to `path` through a temporary file in the same folder
    /// that is renamed into place, so a failure never leaves a partial file.
    /// On failure returns false and sets `error` to a message naming `path`.
    static bool Write(const QString& path, const QByteArray& bytes, QString* error);

private:
    static int BytesPerPixel(QImage::Format format);
};
