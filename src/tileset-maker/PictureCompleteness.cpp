// The layouts walked: BMP's file and info headers and its run-length codes,
// GIF's blocks and sub-blocks up to the trailer, and XBM's C array of bytes.
// Anything a check does not know is left to Qt's reader to judge.
#include "PictureCompleteness.h"

#include <QDataStream>
#include <QIODevice>

namespace {

enum BmpCompression : quint32 { kPlain = 0, kRuns8 = 1, kRuns4 = 2, kBitFields = 3 };

}  // namespace

bool PictureCompleteness::IsWhole(QIODevice* file, const QByteArray& format, QSize size)
{
    if (!file->seek(0))
        return false;
    if (format == "bmp")
        return BmpIsWhole(file);
    if (format == "gif")
        return GifIsWhole(file);
    if (format == "xbm")
        return XbmIsWhole(file, size);
    return true;
}

bool PictureCompleteness::BmpIsWhole(QIODevice* file)
{
    QDataStream stream(file);
    stream.setByteOrder(QDataStream::LittleEndian);
    quint16 magic = 0, planes = 0, bits = 0;
    quint32 fileSize = 0, reserved = 0, dataStart = 0, infoSize = 0, compression = kPlain;
    qint32 width = 0, height = 0;
    stream >> magic >> fileSize >> reserved >> dataStart >> infoSize;
    if (infoSize == 12) {  // the old OS/2 header, 16-bit sizes
        qint16 shortWidth = 0, shortHeight = 0;
        stream >> shortWidth >> shortHeight >> planes >> bits;
        width = shortWidth;
        height = shortHeight;
    } else {
        stream >> width >> height >> planes >> bits >> compression;
    }
    if (stream.status() != QDataStream::Ok)
        return false;
    // Qt reads the pixels from dataStart, or right after the headers when
    // dataStart points into them.
    const qint64 pixels = qMax<qint64>(dataStart, 14 + qint64(infoSize));
    const qint64 rows = qAbs(qint64(height));
    switch (compression) {
    case kPlain:
    case kBitFields: {
        const qint64 rowBytes = (qAbs(qint64(width)) * bits + 31) / 32 * 4;
        return file->size() >= pixels + rowBytes * rows;
    }
    case kRuns8:
    case kRuns4:
        return file->seek(pixels) && RunsEnd(stream, compression == kRuns4, rows);
    default:
        return true;
    }
}

bool PictureCompleteness::RunsEnd(QDataStream& stream, bool fourBits, qint64 rows)
{
    // Pairs of bytes: a count and a colour, or 0 and a code: 0 ends a row,
    // 1 the picture, 2 moves by the next two bytes, more starts that many
    // pixels given one by one, padded to an even number of bytes.
    qint64 row = 0;
    for (;;) {
        quint8 count = 0, code = 0;
        stream >> count >> code;
        if (stream.status() != QDataStream::Ok)
            return false;
        if (count > 0)
            continue;
        if (code == 1)
            return true;
        if (code == 0 || code == 2) {
            quint8 right = 0, up = 0;
            if (code == 2)
                stream >> right >> up;
            row += code == 0 ? 1 : up;
            if (row >= rows)
                return stream.status() == QDataStream::Ok;
            continue;
        }
        int bytes = fourBits ? (code + 1) / 2 : code;
        bytes += bytes & 1;
        if (stream.skipRawData(bytes) != bytes)
            return false;
    }
}

bool PictureCompleteness::SkipSubBlocks(QDataStream& stream)
{
    for (;;) {
        quint8 length = 0;
        stream >> length;
        if (stream.status() != QDataStream::Ok)
            return false;
        if (length == 0)
            return true;
        if (stream.skipRawData(length) != length)
            return false;
    }
}

bool PictureCompleteness::GifIsWhole(QIODevice* file)
{
    constexpr quint8 kExtension = 0x21, kImage = 0x2c, kTrailer = 0x3b, kHasColourTable = 0x80;
    QDataStream stream(file);
    stream.setByteOrder(QDataStream::LittleEndian);
    quint16 width = 0, height = 0;
    quint8 flags = 0, background = 0, aspect = 0;
    stream.skipRawData(6);  // "GIF87a" or "GIF89a"
    stream >> width >> height >> flags >> background >> aspect;
    if (flags & kHasColourTable)
        stream.skipRawData(3 << ((flags & 7) + 1));
    for (;;) {
        quint8 block = 0;
        stream >> block;
        if (stream.status() != QDataStream::Ok)
            return false;
        if (block == kTrailer)
            return true;
        if (block == kExtension) {
            stream.skipRawData(1);  // its label
        } else if (block == kImage) {
            quint8 imageFlags = 0;
            stream.skipRawData(8);  // place and size
            stream >> imageFlags;
            if (imageFlags & kHasColourTable)
                stream.skipRawData(3 << ((imageFlags & 7) + 1));
            stream.skipRawData(1);  // the LZW code size
        } else {
            return true;  // not a block: what follows is the reader's to judge
        }
        if (!SkipSubBlocks(stream))
            return false;
    }
}

bool PictureCompleteness::XbmIsWhole(QIODevice* file, QSize size)
{
    // The bytes are written as hexadecimal numbers, "0x00", between braces;
    // a file cut short lacks some of them, or at least the closing brace.
    const qint64 needed = qint64(size.width() + 7) / 8 * size.height();
    qint64 numbers = 0;
    bool inArray = false;
    char previous = 0;
    char character = 0;
    while (file->getChar(&character)) {
        if (!inArray) {
            inArray = character == '{';
        } else if (character == '}') {
            return numbers >= needed;
        } else if ((character == 'x' || character == 'X') && previous == '0') {
            ++numbers;
        }
        previous = character;
    }
    return false;
}
