// "TileBack.rgb": the material of every tile body. The central square of the
// 128x128 picture covers both flat faces, the band around it the bevels; the
// face-down side shows the same square mirrored, so its emblem is symmetric.
#pragma once

#include "PictureFile.h"

#include <QImage>

class TileBackPainter {
public:
    static constexpr int kSize = kTileBackSide;

    /// The upright 128x128 Format_RGB888 picture.
    static QImage Paint();

private:
    static QRgb Rim(double distanceOutside);
    static QRgb Face(double x, double y);
};
