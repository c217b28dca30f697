// How large a picture is decoded. Qt refuses to decode more than 128 MB by
// default, but a face needs far less than a photo holds: a JPEG is decoded
// at a reduced size (libjpeg scales while decoding), and a picture of any
// other format, decoded whole, gets the limit raised as far as it needs, up
// to kMostPixels.
#pragma once

#include <QSize>
#include <QString>

class QImageReader;

class DecodeSize {
public:
    /// Pictures of more pixels are refused unless they can be decoded smaller.
    static constexpr qint64 kMostPixels = qint64(8192) * 8192;

    /// Prepares `reader`, whose picture is `stored` pixels large as its file
    /// says, for a use that needs at most `longestSide` pixels along its
    /// longer side: a JPEG larger than that is asked for a reduced size.
    /// Returns in `megabytes` the allocation limit the decoding needs (0 when
    /// the size is not known: Qt's own limit then holds). False with a
    /// message naming `shown` and its size in `error` when the decoded
    /// picture would have more than kMostPixels.
    static bool Plan(QImageReader* reader, QSize stored, int longestSide, const QString& shown, int* megabytes,
                     QString* error);

private:
    static QSize Reduced(QSize stored, int longestSide);
    static QSize JpegDecoded(QSize stored, QSize reduced);
};
