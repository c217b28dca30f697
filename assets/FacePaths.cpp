// Shared face outlines.
#include "FacePaths.h"

// Builds one closed heart from four cubic curves, the right lobe mirroring the left about x = 32.
QPainterPath FacePaths::Heart()
{
    QPainterPath path;
    path.moveTo(32, 57);
    path.cubicTo(18, 46, 5, 36, 7, 22);
    path.cubicTo(9, 10, 26, 6, 32, 19);
    path.cubicTo(38, 6, 55, 10, 57, 22);
    path.cubicTo(59, 36, 46, 46, 32, 57);
    path.closeSubpath();
    return path;
}
