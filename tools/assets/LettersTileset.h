// The "Letters" tileset: capital letters and digits in DejaVu Sans Bold, with
// I, O, 0 and 1 left out because they read as one another.
#pragma once

#include "TilesetSheet.h"

#include <QString>

class LettersTileset {
public:
    /// Font file taken from Debian's fonts-dejavu-core.
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// Registers the font with Qt; needs a QGuiApplication. Returns its family
    /// name, or an empty string and a message naming the file in `error`.
    static QString LoadFont(QString* error);

    /// Paints all 32 faces in the font `family`.
    static TilesetSheet Make(const QString& family);
};
