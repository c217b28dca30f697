// The "Letters" tileset: capital letters and digits in DejaVu Sans Bold, with
// F, I, 0 and 5 left out because they read as E, 1, O and S on a small tile.
#pragma once

#include "TilesetSheet.h"

#include <QRawFont>
#include <QString>

class LettersTileset {
public:
    /// Font file taken from Debian's fonts-dejavu-core.
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// The font, read straight from kFontFile so that no font configuration
    /// of the machine can put another in its place; needs a QGuiApplication.
    /// An invalid font and a message naming the file in `error` when it is
    /// missing or cannot be read.
    static QRawFont LoadFont(QString* error);

    /// Paints all 32 faces with the outlines of `font`.
    static TilesetSheet Make(const QRawFont& font);
};
