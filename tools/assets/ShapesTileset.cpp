// Shapes: outlines built as QPainterPaths on a 64x64 cell and filled in one
// of four styles. Styles differ in how much ink sits where, so each shape's
// four faces stay apart even at 30 pixels.
#include "ShapesTileset.h"

#include "FacePaths.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <array>

namespace {

// Paints 32 faces by crossing eight shapes with four fill styles. Make asks a shape function for a
// path in cell coordinates, then hands it to a style function inside PaintFace. The styles share
// DrawOutline, which restores the painter so that fills drawn after it use the brush and pen the
// painter came with.
constexpr QPointF kCentre(32, 32);
constexpr qreal kOutlinePen = 6;

QPainterPath Circle()
{
    QPainterPath path;
    path.addEllipse(kCentre, 24, 24);
    return path;
}

QPainterPath Square()
{
    QPainterPath path;
    path.addRect(11, 11, 42, 42);
    return path;
}

QPainterPath Triangle()
{
    QPainterPath path;
    path.moveTo(32, 7);
    path.lineTo(57, 53);
    path.lineTo(7, 53);
    path.closeSubpath();
    return path;
}

QPainterPath Diamond()
{
    QPainterPath path;
    path.moveTo(32, 5);
    path.lineTo(54, 32);
    path.lineTo(32, 59);
    path.lineTo(10, 32);
    path.closeSubpath();
    return path;
}

QPainterPath Star()
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        // Even points are the tips and odd ones the notches. Point 0 lies at 90 degrees, straight
        // up, because the sine is negated for a y axis that grows downwards. The 2 added to y
        // balances the star in the cell: its top tip is at 32 - 28 + 2 = 6, its lowest tips near
        // 56.7.
        const qreal radius = i % 2 == 0 ? 28 : 12;
        const qreal angle = qDegreesToRadians(90.0 + 36.0 * i);
        points << kCentre + QPointF(radius * qCos(angle), -radius * qSin(angle) + 2);
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

QPainterPath Cross()
{
    QPainterPath upright, across;
    upright.addRect(24, 7, 16, 50);
    across.addRect(7, 24, 50, 16);
    // As two separate rectangles the bars would be stroked across the middle, and the default
    // odd-even fill would leave their 16x16 overlap empty.
    return upright.united(across);
}

QPainterPath Pentagon()
{
    QPolygonF points;
    for (int corner = 0; corner < 5; ++corner) {
        const qreal angle = qDegreesToRadians(90.0 + 72.0 * corner);
        // The centre is at 35 because a pentagon reaches less far down than up: the top is at 8,
        // the base near 56.8.
        points << QPointF(32 + 27 * qCos(angle), 35 - 27 * qSin(angle));
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

/// The path shrunk about the cell centre by `factor`.
QPainterPath Shrunk(const QPainterPath& shape, qreal factor)
{
    // The call written last acts on the points first: centre to origin, scale, and back. With 0.9,
    // the square's left edge moves from 11 to 32 - 21 * 0.9 = 13.1.
    QTransform transform;
    transform.translate(kCentre.x(), kCentre.y());
    transform.scale(factor, factor);
    transform.translate(-kCentre.x(), -kCentre.y());
    return transform.map(shape);
}

void DrawOutline(QPainter& painter, const QPainterPath& shape)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, kOutlinePen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The pen reaches 3 pixels outside the path, so the path is shrunk first. The square's outline
    // then starts at 10.1, close to the solid square's 11.
    painter.drawPath(Shrunk(shape, 0.9));
    painter.restore();
}

void DrawSolid(QPainter& painter, const QPainterPath& shape)
{
    painter.drawPath(shape);
}

void DrawLowerHalf(QPainter& painter, const QPainterPath& shape)
{
    DrawOutline(painter, shape);
    QPainterPath lower;
    lower.addRect(0, kCentre.y(), 64, 32);
    // The factor must match DrawOutline's, or the fill would not meet the middle of the stroke.
    painter.drawPath(Shrunk(shape, 0.9).intersected(lower));
}

void DrawNested(QPainter& painter, const QPainterPath& shape)
{
    DrawOutline(painter, shape);
    // For the square the inner shape reaches 8.8 from the centre and the outline begins at 15.9,
    // which leaves a clear ring of about 7 pixels.
    painter.drawPath(Shrunk(shape, 0.42));
}

using ShapeMaker = QPainterPath (*)();
using FillStyle = void (*)(QPainter&, const QPainterPath&);

}  // namespace

TilesetSheet ShapesTileset::Make()
{
    static constexpr std::array<ShapeMaker, 8> shapes = {
        Circle, Square, Triangle, Diamond, Star, Cross, FacePaths::Heart, Pentagon,
    };
    static constexpr std::array<FillStyle, 4> styles = {DrawSolid, DrawOutline, DrawLowerHalf, DrawNested};
    TilesetSheet sheet;
    for (int style = 0; style < int(styles.size()); ++style) {
        for (int shape = 0; shape < int(shapes.size()); ++shape) {
            const QPainterPath path = shapes[shape]();
            // The order of both arrays fixes the face numbers: style 2 with shape 4, the
            // half-filled star, is face 2 * 8 + 4 = 20.
            sheet.PaintFace(style * int(shapes.size()) + shape, [&](QPainter& painter) { styles[style](painter, path); });
        }
    }
    return sheet;
}
