// Shapes: outlines built as QPainterPaths on a 64x64 cell and filled in one
// of four styles: solid, outline, left or right half filled. Every shape is
// mirror-symmetric, so each style differs from the others by at least half
// the shape's inside, and the shapes are drawn large and thin-lined to keep
// that inside big enough to tell apart on a 25-pixel tile.
#include "ShapesTileset.h"

#include "FacePaths.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <array>

namespace {

constexpr QPointF kCentre(32, 32);
constexpr qreal kOutlinePen = 4;

QPainterPath Circle()
{
    QPainterPath path;
    path.addEllipse(kCentre, 27, 27);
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
    path.moveTo(32, 5);
    path.lineTo(60, 56);
    path.lineTo(4, 56);
    path.closeSubpath();
    return path;
}

QPainterPath Diamond()
{
    QPainterPath path;
    path.moveTo(32, 4);
    path.lineTo(57, 32);
    path.lineTo(32, 60);
    path.lineTo(7, 32);
    path.closeSubpath();
    return path;
}

QPainterPath Star()
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? 30 : 16;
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
    upright.addRect(23, 6, 18, 52);
    across.addRect(6, 23, 52, 18);
    return upright.united(across);
}

QPainterPath Pentagon()
{
    QPolygonF points;
    for (int corner = 0; corner < 5; ++corner) {
        const qreal angle = qDegreesToRadians(90.0 + 72.0 * corner);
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
    painter.drawPath(Shrunk(shape, 0.9));
    painter.restore();
}

void DrawSolid(QPainter& painter, const QPainterPath& shape)
{
    painter.drawPath(shape);
}

/// The outline, and its inside filled over half the cell's width from x = `fromX`.
void DrawHalf(QPainter& painter, const QPainterPath& shape, qreal fromX)
{
    DrawOutline(painter, shape);
    QPainterPath half;
    half.addRect(fromX, 0, 32, 64);
    painter.drawPath(Shrunk(shape, 0.9).intersected(half));
}

void DrawLeftHalf(QPainter& painter, const QPainterPath& shape)
{
    DrawHalf(painter, shape, 0);
}

void DrawRightHalf(QPainter& painter, const QPainterPath& shape)
{
    DrawHalf(painter, shape, kCentre.x());
}

using ShapeMaker = QPainterPath (*)();
using FillStyle = void (*)(QPainter&, const QPainterPath&);

}  // namespace

TilesetSheet ShapesTileset::Make()
{
    static constexpr std::array<ShapeMaker, 8> shapes = {
        Circle, Square, Triangle, Diamond, Star, Cross, FacePaths::Heart, Pentagon,
    };
    static constexpr std::array<FillStyle, 4> styles = {DrawSolid, DrawOutline, DrawLeftHalf, DrawRightHalf};
    TilesetSheet sheet;
    for (int style = 0; style < int(styles.size()); ++style) {
        for (int shape = 0; shape < int(shapes.size()); ++shape) {
            const QPainterPath path = shapes[shape]();
            sheet.PaintFace(style * int(shapes.size()) + shape,
                            [&](QPainter& painter) { styles[style](painter, path); });
        }
    }
    return sheet;
}
