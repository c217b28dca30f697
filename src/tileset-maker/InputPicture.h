// Reads one picture file for the tileset maker: regular files only (a FIFO or
// a device would block or never end), turned upright as its EXIF orientation
// says, no larger than its use needs, and only when every pixel of it could
// be decoded.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QImageReader;

class InputPicture {
public:
    /// Reads the picture at `path` (the file name's bytes as the system has
    /// them), for a use that needs `longestSide` pixels along its longer side
    /// at most; a JPEG may come smaller than stored, but not below that.
    /// Returns false with a message naming the file and the reason in
    /// `error`: the system's reason when it cannot be opened, a folder, not a
    /// regular file, not a picture, too large to decode, or data that ends
    /// early or is damaged.
    static bool Read(const QByteArray& path, int longestSide, QImage* picture, QString* error);

    /// `path` as shown in messages.
    static QString Shown(const QByteArray& path);

private:
    static int OpenRegular(const QByteArray& path, QString* error);
    static bool Decode(int descriptor, const QByteArray& path, int longestSide, QImage* picture, QString* error);
    static bool ReadAll(QImageReader* reader, const QByteArray& path, QImage* picture, QString* error);
};
