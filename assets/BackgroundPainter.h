// "Background.rgb": the table under the tiles, deep green felt. The sheet
// shows the picture from the lower left up to (n+1)/(n+2) of it, so the look
// is calm everywhere and the darkening is centred on the shown part.
#pragma once

#include "PictureFile.h"

#include <QImage>

class BackgroundPainter {
public:
    static constexpr int kSize = kBackgroundSide;

    /// The upright 256x256 Format_RGB888 picture.
    static QImage Paint();

private:
    static double Brightness(int column, int row);
};
