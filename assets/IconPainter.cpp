// Icon: tiles as rounded squares with a rim band, the front one ivory with a
// heart, the back one tilted with the tile-back lattice.
#include "IconPainter.h"

#include "Palette.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Draws a scene laid out in 48 units into a square image. Paint scales the painter once; the back
// and the front tile then each move the origin to their own centre, tilt the axes and call
// PaintTile, which draws around (0, 0). The back tile has to be drawn first, because the front one
// covers part of it.
void PaintTile(QPainter& painter, QColor face)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Palette::kTileRimOuter));
    painter.drawRoundedRect(QRectF(-15, -15, 30, 30), 5, 5);
    painter.setBrush(QColor(Palette::kTileRimInner));
    painter.drawRoundedRect(QRectF(-13.5, -13.5, 27, 27), 4, 4);
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(-11, -11, 22, 22), 2.5, 2.5);
}

void PaintBackTile(QPainter& painter)
{
    painter.save();
    painter.translate(18, 18);
    painter.rotate(-12);
    PaintTile(painter, QColor(Palette::kTilePaper));
    // PaintTile leaves the pen switched off, so the lattice sets its own. Its corners lie 9 units
    // from the centre, inside the face's 11.
    painter.setPen(QPen(QColor(Palette::kTileRimInner), 1.4));
    painter.drawLine(QPointF(-9, 0), QPointF(0, -9));
    painter.drawLine(QPointF(0, -9), QPointF(9, 0));
    painter.drawLine(QPointF(9, 0), QPointF(0, 9));
    painter.drawLine(QPointF(0, 9), QPointF(-9, 0));
    painter.restore();
}

void PaintFrontTile(QPainter& painter)
{
    painter.save();
    painter.translate(30, 30);
    painter.rotate(6);
    PaintTile(painter, QColor(Palette::kTilePaper));
    QPainterPath heart;
    heart.moveTo(0, 8);
    heart.cubicTo(-4, 5, -8.5, 2, -8, -3);
    heart.cubicTo(-7.5, -7.5, -2, -8.5, 0, -4);
    heart.cubicTo(2, -8.5, 7.5, -7.5, 8, -3);
    heart.cubicTo(8.5, 2, 4, 5, 0, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 30, 25));
    painter.drawPath(heart);
    painter.restore();
}

}  // namespace

QImage IconPainter::Paint(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 96 the factor is 2, which puts the front tile's centre (30, 30) on pixel (60, 60).
    painter.scale(size / 48.0, size / 48.0);
    PaintBackTile(painter);
    PaintFrontTile(painter);
    // Painting ends before the image is converted, and the conversion turns premultiplied colours
    // back into plain ones.
    painter.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}
