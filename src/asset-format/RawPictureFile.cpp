// Encoding, decoding and atomic writing of the game's raw picture files.
// Header: "KALVENTO", an 8-byte kind tag, then width, height and bytes per
// pixel as little-endian 32-bit numbers, then 4 zero bytes. The game skips it.
#include "RawPictureFile.h"

#include "PictureFile.h"

#include <QSaveFile>
#include <QtEndian>

#include <cstring>

namespace {

// Encode and Decode mirror each other: row r of the upright image is row height - 1 - r of the
// file, and file rows follow one another without padding. Write knows nothing of pictures and
// takes the finished bytes.
constexpr qsizetype kHeaderBytes = kPictureHeaderBytes;

void PutLittleEndian32(char* at, quint32 value)
{
    qToLittleEndian<quint32>(value, at);
}

}  // namespace

int RawPictureFile::BytesPerPixel(QImage::Format format)
{
    // Every format but Grayscale8 counts as three bytes, so callers must keep to the two supported
    // ones.
    return format == QImage::Format_Grayscale8 ? 1 : 3;
}

QByteArray RawPictureFile::Encode(const QImage& picture, const char* kind)
{
    Q_ASSERT(picture.format() == QImage::Format_RGB888 || picture.format() == QImage::Format_Grayscale8);
    const int rowBytes = picture.width() * BytesPerPixel(picture.format());
    // The zero fill supplies the header's last 4 bytes, which nothing below writes.
    QByteArray bytes(kHeaderBytes + rowBytes * picture.height(), '\0');
    char* header = bytes.data();
    std::memcpy(header, "KALVENTO", 8);
    std::strncpy(header + 8, kind, 8);  // pads with NULs; 8 characters need no terminator
    PutLittleEndian32(header + 16, picture.width());
    PutLittleEndian32(header + 20, picture.height());
    PutLittleEndian32(header + 24, BytesPerPixel(picture.format()));

    char* pixels = header + kHeaderBytes;
    for (int fileRow = 0; fileRow < picture.height(); ++fileRow) {
        const int imageRow = picture.height() - 1 - fileRow;
        // Copied row by row because QImage pads scan lines to 4 bytes: an RGB row 5 pixels wide
        // takes 15 bytes here but 16 in the image.
        std::memcpy(pixels + fileRow * rowBytes, picture.constScanLine(imageRow), rowBytes);
    }
    return bytes;
}

QImage RawPictureFile::Decode(const QByteArray& bytes, int width, int height, QImage::Format format)
{
    const qsizetype rowBytes = qsizetype(width) * BytesPerPixel(format);
    // Longer input is accepted and the bytes after the last row are ignored.
    if (bytes.size() < kHeaderBytes + rowBytes * height)
        return QImage();
    QImage picture(width, height, format);
    const char* pixels = bytes.constData() + kHeaderBytes;
    for (int fileRow = 0; fileRow < height; ++fileRow)
        std::memcpy(picture.scanLine(height - 1 - fileRow), pixels + fileRow * rowBytes, rowBytes);
    return picture;
}

bool RawPictureFile::Write(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    // Only commit renames the temporary file; after a short write it is skipped, and an existing
    // file at the path stays as it was.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
