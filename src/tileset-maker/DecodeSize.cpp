// Qt counts a decoded picture's memory at 32 bits a pixel at least (as its
// allocation check does), and libjpeg decodes at n/8 of the stored size for
// the least n that reaches the size asked: never more than twice that size,
// nor less than an eighth of the stored one, along either side.
#include "DecodeSize.h"

#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>

QSize DecodeSize::Reduced(QSize stored, int longestSide)
{
    const double scale = double(longestSide) / std::max(stored.width(), stored.height());
    return QSize(std::max(1, int(std::lround(stored.width() * scale))),
                 std::max(1, int(std::lround(stored.height() * scale))));
}

QSize DecodeSize::JpegDecoded(QSize stored, QSize reduced)
{
    return QSize(std::max(2 * reduced.width(), (stored.width() + 7) / 8),
                 std::max(2 * reduced.height(), (stored.height() + 7) / 8));
}

bool DecodeSize::Plan(QImageReader* reader, QSize stored, int longestSide, const QString& shown, int* megabytes,
                      QString* error)
{
    *megabytes = 0;
    if (!stored.isValid() || stored.isEmpty())
        return true;
    QSize decoded = stored;
    if (reader->format() == "jpeg" && std::max(stored.width(), stored.height()) > longestSide) {
        const QSize reduced = Reduced(stored, longestSide);
        reader->setScaledSize(reduced);
        decoded = JpegDecoded(stored, reduced);
    }
    if (qint64(decoded.width()) * decoded.height() > kMostPixels) {
        *error = QStringLiteral("cannot read %1: it is %2x%3 pixels, too many to decode (pictures of up to %4 "
                                "megapixels are read, and JPEG photos of any size)")
                     .arg(shown)
                     .arg(stored.width())
                     .arg(stored.height())
                     .arg(kMostPixels / 1000000);
        return false;
    }
    const int bits = std::max(int(QImage::toPixelFormat(reader->imageFormat()).bitsPerPixel()), 32);
    const qint64 bytes = (qint64(decoded.width()) * bits + 31) / 32 * 4 * decoded.height();
    *megabytes = int(bytes >> 20) + 1;
    return true;
}
