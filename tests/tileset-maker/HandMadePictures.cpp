// The GIF's LZW stream holds every pixel as a literal code and starts over
// before its table would need codes wider than 9 bits, which every decoder
// reads and no encoder is needed for. The large pictures are one colour, so
// they compress to little and cost no memory to make.
#include "HandMadePictures.h"

#include <QFile>
#include <QtEndian>

#include <cstdio>
#include <jpeglib.h>
#include <vector>
#include <zlib.h>

namespace {

// Assembles GIF and BMP files in memory and streams JPEG and PNG files to disk through libjpeg and
// zlib. The little-endian helpers serve the first two, the big-endian one the PNG chunks. Gif
// takes its pixel data from GifCodes, which packs it with CodePacker, and cuts it into blocks. The
// solid pictures reuse one row buffer for their full height, so memory grows with the width alone.
void AppendLe16(QByteArray* bytes, int value)
{
    bytes->append(char(value & 0xff)).append(char((value >> 8) & 0xff));
}

// Low half first: 0x12345678 becomes 78 56 34 12.
void AppendLe32(QByteArray* bytes, quint32 value)
{
    AppendLe16(bytes, int(value & 0xffff));
    AppendLe16(bytes, int(value >> 16));
}

void AppendBe32(QByteArray* bytes, quint32 value)
{
    const quint32 big = qToBigEndian(value);
    bytes->append(reinterpret_cast<const char*>(&big), 4);
}

/// Packs codes of 9 bits into bytes, first bit lowest, as GIF has them.
class CodePacker {
public:
    // At most 7 bits wait between calls, so no more than 16 are held here. After 256, one byte
    // 0x00 is out and a single 1 bit waits; a following 5 makes 5 * 2 + 1 = 11, so 0x0B goes out
    // and 2 bits wait.
    void Put(int code)
    {
        bits_ |= quint32(code) << count_;
        for (count_ += 9; count_ >= 8; count_ -= 8, bits_ >>= 8)
            bytes_.append(char(bits_ & 0xff));
    }
    QByteArray Finish()
    {
        // The last byte is filled up with zero bits.
        if (count_ > 0)
            bytes_.append(char(bits_ & 0xff));
        return bytes_;
    }

private:
    QByteArray bytes_;
    quint32 bits_ = 0;
    int count_ = 0;
};

bool AppendPngChunk(std::FILE* file, const char* type, const QByteArray& data)
{
    QByteArray chunk;
    AppendBe32(&chunk, quint32(data.size()));
    chunk.append(type, 4).append(data);
    // The CRC covers the type and the data but not the 4 length bytes, and the length counts the
    // data alone. An empty IEND thus has length 0 and a CRC over its 4 type bytes.
    const auto* typeAndData = reinterpret_cast<const Bytef*>(chunk.constData() + 4);
    const uLong crc = crc32(crc32(0, nullptr, 0), typeAndData, uInt(chunk.size() - 4));
    AppendBe32(&chunk, quint32(crc));
    return std::fwrite(chunk.constData(), 1, size_t(chunk.size()), file) == size_t(chunk.size());
}

}  // namespace

QByteArray HandMadePictures::GifCodes(const QImage& grey)
{
    constexpr int kClear = 256, kEnd = 257;
    // The first literal after a clear adds no table entry, the other 249 add one each from 258 to
    // 506. Codes would widen to 10 bits at 512, which the packer cannot write.
    constexpr int kLiteralsPerTable = 250;  // the table then ends at code 507, below 512
    CodePacker packer;
    packer.Put(kClear);
    int literals = 0;
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            packer.Put(grey.constScanLine(y)[x]);
            if (++literals == kLiteralsPerTable) {
                packer.Put(kClear);
                literals = 0;
            }
        }
    }
    packer.Put(kEnd);
    return packer.Finish();
}

QByteArray HandMadePictures::Gif(const QImage& grey)
{
    QByteArray gif("GIF89a");
    AppendLe16(&gif, grey.width());
    AppendLe16(&gif, grey.height());
    gif.append(char(0xf7)).append(char(0)).append(char(0));  // a global table of 256 colours
    // Entry i is grey i, so pixel bytes serve as palette indices unchanged.
    for (int level = 0; level < 256; ++level)
        gif.append(3, char(level));
    gif.append(char(0x2c));
    AppendLe16(&gif, 0);
    AppendLe16(&gif, 0);
    AppendLe16(&gif, grey.width());
    AppendLe16(&gif, grey.height());
    // A code size of 8 makes codes start at 9 bits and fixes clear at 256 and end at 257, as
    // GifCodes uses them.
    gif.append(char(0)).append(char(8));  // no local table; 8-bit codes
    const QByteArray codes = GifCodes(grey);
    // The length of a block is one byte: 600 bytes of codes go out as blocks of 255, 255 and 90.
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    // An empty block ends the pixel data, and 0x3b ends the file.
    return gif.append(char(0)).append(char(0x3b));
}

QByteArray HandMadePictures::RunLengthBmp(const QImage& grey)
{
    QByteArray runs;
    for (int y = grey.height() - 1; y >= 0; --y) {  // bottom row first
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width();) {
            int length = 1;
            // A run stops at the end of its row and at 255, the most its count byte holds. 600
            // equal pixels become runs of 255, 255 and 90. The count is at least 1, as a first
            // byte of 0 marks an escape.
            while (x + length < grey.width() && length < 255 && row[x + length] == row[x])
                ++length;
            runs.append(char(length)).append(char(row[x]));
            x += length;
        }
        runs.append(char(0)).append(char(0));  // end of line
    }
    runs.append(char(0)).append(char(1));  // end of bitmap

    // 14 + 40 + 1024 = 1078 bytes of file header, info header and palette come before the runs.
    constexpr int kDataStart = 14 + 40 + 256 * 4;
    QByteArray bmp("BM");
    AppendLe32(&bmp, quint32(kDataStart + runs.size()));
    AppendLe32(&bmp, 0);
    AppendLe32(&bmp, kDataStart);
    AppendLe32(&bmp, 40);
    AppendLe32(&bmp, quint32(grey.width()));
    // A positive height means that rows are stored from the bottom up, which the loop above relies
    // on.
    AppendLe32(&bmp, quint32(grey.height()));
    AppendLe16(&bmp, 1);
    AppendLe16(&bmp, 8);
    AppendLe32(&bmp, 1);  // BI_RLE8
    AppendLe32(&bmp, quint32(runs.size()));
    AppendLe32(&bmp, 2835);
    AppendLe32(&bmp, 2835);
    AppendLe32(&bmp, 256);
    AppendLe32(&bmp, 0);
    // Entries take four bytes: blue, green, red and a reserved zero.
    for (int level = 0; level < 256; ++level)
        bmp.append(3, char(level)).append(char(0));
    return bmp.append(runs);
}

bool HandMadePictures::WriteSolidJpeg(const QString& path, QSize size, QRgb colour)
{
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    // Must be in place before jpeg_create_compress, which already reports through it. The standard
    // handler ends the program on a fatal error.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file);
    jpeg.image_width = JDIMENSION(size.width());
    jpeg.image_height = JDIMENSION(size.height());
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    // Chooses its defaults from in_color_space, so that must be set first.
    jpeg_set_defaults(&jpeg);
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<JSAMPLE> row;
    for (int x = 0; x < size.width(); ++x)
        row.insert(row.end(), {JSAMPLE(qRed(colour)), JSAMPLE(qGreen(colour)), JSAMPLE(qBlue(colour))});
    JSAMPROW rows[] = {row.data()};
    // jpeg_write_scanlines advances next_scanline, which ends the loop; the same row is handed
    // over each time.
    while (jpeg.next_scanline < jpeg.image_height)
        jpeg_write_scanlines(&jpeg, rows, 1);
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    return std::fclose(file) == 0;
}

bool HandMadePictures::WriteSolidPng(const QString& path, QSize size, QRgb colour, bool grey)
{
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite("\x89PNG\r\n\x1a\n", 1, 8, file) == 8;
    QByteArray header;
    AppendBe32(&header, quint32(size.width()));
    AppendBe32(&header, quint32(size.height()));
    header.append(char(8)).append(char(grey ? 0 : 2)).append(3, char(0));  // 8 bits; grey or RGB
    written = written && AppendPngChunk(file, "IHDR", header);

    // Each PNG row starts with its filter byte, so an RGB row 7000 pixels wide takes 21001 bytes.
    QByteArray row(1, char(0));  // filter: none
    for (int x = 0; x < size.width(); ++x) {
        if (grey)
            row.append(char(qRed(colour)));
        else
            row.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
    }
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    std::vector<Bytef> out(1 << 16);
    for (int y = 0; y < size.height() && written; ++y) {
        stream.next_in = reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = uInt(row.size());
        // The last row also tells zlib to finish the stream; without that its buffered data and
        // closing checksum would be missing.
        const int flush = y == size.height() - 1 ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer may mean that more is waiting, so deflate is called again. Room
        // left over means that it has taken the whole row, and on the last row that the stream is
        // complete.
        do {
            stream.next_out = out.data();
            stream.avail_out = uInt(out.size());
            deflate(&stream, flush);
            const QByteArray produced(reinterpret_cast<char*>(out.data()), qsizetype(out.size() - stream.avail_out));
            // zlib often holds rows back and produces nothing yet; no empty chunk is written then.
            if (!produced.isEmpty())
                written = written && AppendPngChunk(file, "IDAT", produced);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    written = written && AppendPngChunk(file, "IEND", {});
    // Closing comes first in the condition, so the file is closed even when an earlier write
    // failed.
    return std::fclose(file) == 0 && written;
}
