// The "Shapes" tileset: eight geometric shapes, each in four fill styles
// (solid, outline, lower half filled, outline around a small solid copy).
#pragma once

#include "TilesetSheet.h"

class ShapesTileset {
public:
    /// Paints all 32 faces.
    static TilesetSheet Make();
};
