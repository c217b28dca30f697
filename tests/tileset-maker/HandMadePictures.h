// Picture files made byte by byte for the tileset maker's tests: GIF and
// run-length BMP, which Qt cannot write, and pictures too large to hold in
// memory, which are written a row at a time.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class HandMadePictures {
public:
    /// A GIF of `grey` (Format_Grayscale8) with a palette of 256 greys.
    static QByteArray Gif(const QImage& grey);

    /// An 8-bit run-length BMP of `grey` (Format_Grayscale8), palette of greys.
    static QByteArray RunLengthBmp(const QImage& grey);

    /// Writes a colour JPEG of `size` pixels, all `colour`, to `path`.
    static bool WriteSolidJpeg(const QString& path, QSize size, QRgb colour);

    /// Writes an 8-bit PNG of `size` pixels, all `colour`, to `path`: grey
    /// (colour's red) or RGB.
    static bool WriteSolidPng(const QString& path, QSize size, QRgb colour, bool grey);

private:
    static QByteArray GifCodes(const QImage& grey);
};
