// Outlines that more than one tileset draws, in 64x64 cell coordinates, so
// the same heart looks the same wherever it appears.
#pragma once

#include <QPainterPath>

class FacePaths {
public:
    /// A heart filling about 6..58 of the cell, point at the bottom.
    static QPainterPath Heart();
};
