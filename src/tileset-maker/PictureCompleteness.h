// Qt's readers of BMP, GIF and XBM fill what a file cut short lacks with
// black and report success. These checks walk the file's own structure as
// far as its header says it goes, without decoding it, to tell a whole file
// from one that ends early.
#pragma once

#include <QByteArray>
#include <QSize>

class QDataStream;
class QIODevice;

class PictureCompleteness {
public:
    /// Whether the random-access `file` holds all the data that a picture of
    /// `format` (as QImageReader names it) and `size` says it has. Formats
    /// whose readers refuse a file cut short themselves count as whole.
    /// Reads from the start of `file` and leaves it at an unknown position.
    static bool IsWhole(QIODevice* file, const QByteArray& format, QSize size);

private:
    static bool BmpIsWhole(QIODevice* file);
    static bool RunsEnd(QDataStream& stream, bool fourBits, qint64 rows);
    static bool GifIsWhole(QIODevice* file);
    static bool SkipSubBlocks(QDataStream& stream);
    static bool XbmIsWhole(QIODevice* file, QSize size);
};
