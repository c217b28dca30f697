// The "Symbols" tileset: card suits, weather, music, tools and everyday
// things, each drawn from QPainterPaths so no symbol font is needed.
#pragma once

#include "TilesetSheet.h"

class SymbolsTileset {
public:
    /// Paints all 32 faces.
    static TilesetSheet Make();
};
