// The application icon: two tiles, one face down behind, one face up in front
// showing a heart. Drawn in a 48-unit square at any pixel size; the hand-drawn
// SVG in packaging/ follows the same plan.
#pragma once

#include <QImage>

class IconPainter {
public:
    /// The icon, `size` x `size` pixels, transparent around the tiles.
    static QImage Paint(int size);
};
