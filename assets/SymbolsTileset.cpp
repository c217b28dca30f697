// Symbols: one drawing function per face on a 64x64 cell, content kept inside
// 5..59 so the 1.6-pixel border the game hides cuts nothing. Strokes are at
// least 4 pixels wide so they survive the shrink to about 30 pixels on screen.
#include "SymbolsTileset.h"

#include "FacePaths.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <array>

namespace {

using Draw = void (*)(QPainter&);

// Round caps reach half the width past both ends: a 5-pixel line that starts at y = 16 inks from y
// = 13.5.
QPen Stroke(qreal width)
{
    return QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

/// Draws `path` as an outline of `width` pixels, without fill.
void StrokePath(QPainter& painter, const QPainterPath& path, qreal width)
{
    // Callers mix strokes and fills on one painter. Without the restore, the missing brush would
    // leave a later fill empty, such as the flag of EighthNote.
    painter.save();
    painter.setPen(Stroke(width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void StrokeLine(QPainter& painter, QPointF from, QPointF to, qreal width)
{
    QPainterPath path(from);
    path.lineTo(to);
    StrokePath(painter, path, width);
}

QPainterPath CirclePath(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath RingPath(QPointF centre, qreal outer, qreal inner)
{
    // Subtracting leaves a real hole that shows whatever lies below, so no background colour has
    // to be painted into it.
    return CirclePath(centre, outer).subtracted(CirclePath(centre, inner));
}

/// A cloud whose flat bottom lies at y = 48 + `down`.
QPainterPath CloudPath(qreal down)
{
    // Both outer circles and the base end at 48 + `down` (37 + 11, 38 + 10 and 34 + 14). The
    // middle circle ends at 44 + `down`, inside the base.
    QPainterPath path = CirclePath(QPointF(20, 37 + down), 11);
    // The parts are united rather than added to one path, because the default odd-even fill rule
    // would leave holes where they overlap.
    path = path.united(CirclePath(QPointF(34, 29 + down), 15));
    path = path.united(CirclePath(QPointF(47, 38 + down), 10));
    QPainterPath base;
    base.addRoundedRect(QRectF(9, 34 + down, 48, 14), 7, 7);
    return path.united(base);
}

// Card suits.

void Spade(QPainter& painter)
{
    QPainterPath path;
    path.moveTo(32, 5);
    // The outline runs down the left side, across the foot of the stem and up the right side,
    // mirrored about x = 32. It ends where it began, so it needs no explicit closing.
    path.cubicTo(24, 17, 7, 25, 8, 37);
    path.cubicTo(9, 48, 24, 51, 29, 43);
    path.lineTo(24, 58);
    path.lineTo(40, 58);
    path.lineTo(35, 43);
    path.cubicTo(40, 51, 55, 48, 56, 37);
    path.cubicTo(57, 25, 40, 17, 32, 5);
    painter.drawPath(path);
}

void Heart(QPainter& painter)
{
    painter.drawPath(FacePaths::Heart());
}

void Diamond(QPainter& painter)
{
    QPainterPath path;
    path.moveTo(32, 4);
    // The control points lie inside the straight edges, so the sides curve inwards: at x = 40 the
    // straight edge would pass y = 14.7, while the control point is at y = 20.
    path.quadTo(40, 20, 53, 32);
    path.quadTo(40, 44, 32, 60);
    path.quadTo(24, 44, 11, 32);
    path.quadTo(24, 20, 32, 4);
    painter.drawPath(path);
}

void Club(QPainter& painter)
{
    QPainterPath path = CirclePath(QPointF(32, 16), 12);
    path = path.united(CirclePath(QPointF(17, 33), 12));
    path = path.united(CirclePath(QPointF(47, 33), 12));
    // Fills the gap between the leaves: the lower two end at x = 29 and x = 35, and the top one at
    // y = 28.
    path = path.united(CirclePath(QPointF(32, 31), 7));
    QPainterPath stem;
    stem.moveTo(32, 30);
    stem.lineTo(39, 58);
    stem.lineTo(25, 58);
    stem.closeSubpath();
    painter.drawPath(path.united(stem));
}

// Weather.

void Sun(QPainter& painter)
{
    painter.drawEllipse(QPointF(32, 32), 12, 12);
    for (int ray = 0; ray < 8; ++ray) {
        const qreal angle = qDegreesToRadians(45.0 * ray);
        const QPointF direction(qCos(angle), qSin(angle));
        // The cap makes a ray begin 15.5 from the centre, which leaves a gap of 3.5 around the
        // disc of radius 12.
        StrokeLine(painter, QPointF(32, 32) + 18 * direction, QPointF(32, 32) + 26 * direction, 5);
    }
}

void Cloud(QPainter& painter)
{
    painter.drawPath(CloudPath(0));
}

void Rain(QPainter& painter)
{
    // Raised by 12, the cloud ends at y = 36 and leaves room for the drops, whose caps begin at
    // about y = 41.5.
    painter.drawPath(CloudPath(-12));
    for (int drop = 0; drop < 3; ++drop) {
        const qreal x = 20 + 12 * drop;
        StrokeLine(painter, QPointF(x + 3, 44), QPointF(x - 3, 57), 5);
    }
}

void Lightning(QPainter& painter)
{
    const QPointF points[] = {{38, 4}, {14, 36}, {29, 36}, {22, 60}, {50, 25}, {35, 25}, {46, 4}};
    // The count has to match the array, since drawPolygon receives only a pointer to the points.
    // The same holds for the other polygons here.
    painter.drawPolygon(points, 7);
}

void Snowflake(QPainter& painter)
{
    const QPointF centre(32, 32);
    for (int arm = 0; arm < 6; ++arm) {
        // The offset of 90 degrees makes one pair of arms vertical; y grows downwards, so arm 0
        // points down.
        const qreal angle = qDegreesToRadians(60.0 * arm + 90);
        const QPointF out(qCos(angle), qSin(angle));
        // `side` is `out` turned by a right angle, so one formula places the twigs on every arm.
        // For arm 0, `out` is (0, 1) and `side` is (-1, 0): the twigs start at (32, 48) and end at
        // (25, 56) and (39, 56).
        const QPointF side(-out.y(), out.x());
        StrokeLine(painter, centre, centre + 26 * out, 4.5);
        const QPointF branch = centre + 16 * out;
        StrokeLine(painter, branch, branch + 8 * out + 7 * side, 4);
        StrokeLine(painter, branch, branch + 8 * out - 7 * side, 4);
    }
}

void Moon(QPainter& painter)
{
    // The cutting circle sits up and to the right by (12, -7), about 13.9 away. The crescent is
    // therefore thickest at the lower left, about 25 - (21 - 13.9) = 17.9 pixels.
    painter.drawPath(CirclePath(QPointF(30, 32), 25).subtracted(CirclePath(QPointF(42, 25), 21)));
}

void Umbrella(QPainter& painter)
{
    QPainterPath canopy;
    canopy.moveTo(6, 32);
    canopy.cubicTo(8, 4, 56, 4, 58, 32);
    // Four scallops form the lower edge. Each control point is 6 above the ends, so each arch
    // rises by half of that, to y = 29.
    canopy.quadTo(50, 26, 45, 32);
    canopy.quadTo(38, 26, 32, 32);
    canopy.quadTo(26, 26, 19, 32);
    canopy.quadTo(14, 26, 6, 32);
    painter.drawPath(canopy);
    // Starts inside the canopy, which reaches down to y = 32 in the middle, so that no gap opens
    // between the two.
    QPainterPath handle(QPointF(32, 30));
    handle.lineTo(32, 52);
    handle.quadTo(32, 58, 26, 58);
    handle.quadTo(21, 58, 21, 52);
    StrokePath(painter, handle, 5);
}

// Music.

void NoteHead(QPainter& painter, QPointF centre)
{
    painter.save();
    // The ellipse is turned about its own centre, right end up. The restore matters because stems
    // and flags are placed in cell coordinates afterwards.
    painter.translate(centre);
    painter.rotate(-25);
    painter.drawEllipse(QPointF(0, 0), 10, 7);
    painter.restore();
}

void EighthNote(QPainter& painter)
{
    NoteHead(painter, QPointF(24, 49));
    // The stem starts inside the tilted head, near its right end, so its round cap does not show.
    StrokeLine(painter, QPointF(32, 47), QPointF(32, 6), 4.5);
    QPainterPath flag(QPointF(30, 6));
    flag.cubicTo(34, 18, 50, 20, 46, 40);
    flag.cubicTo(44, 28, 38, 24, 30, 22);
    flag.closeSubpath();
    painter.drawPath(flag);
}

void BeamedNotes(QPainter& painter)
{
    NoteHead(painter, QPointF(15, 51));
    NoteHead(painter, QPointF(45, 45));
    StrokeLine(painter, QPointF(23, 49), QPointF(23, 14), 4.5);
    StrokeLine(painter, QPointF(53, 43), QPointF(53, 8), 4.5);
    // The stems end inside the beam, which spans about y = 8.6 to 18.6 at x = 23, so their caps
    // stay hidden.
    const QPointF beam[] = {{21, 9}, {55, 3}, {55, 13}, {21, 19}};
    painter.drawPolygon(beam, 4);
}

void Sharp(QPainter& painter)
{
    StrokeLine(painter, QPointF(25, 6), QPointF(25, 58), 5);
    StrokeLine(painter, QPointF(39, 6), QPointF(39, 58), 5);
    const QPointF upper[] = {{12, 24}, {52, 16}, {52, 24}, {12, 32}};
    const QPointF lower[] = {{12, 42}, {52, 34}, {52, 42}, {12, 50}};
    painter.drawPolygon(upper, 4);
    painter.drawPolygon(lower, 4);
}

void Flat(QPainter& painter)
{
    StrokeLine(painter, QPointF(22, 5), QPointF(22, 58), 5.5);
    // The bowl begins and ends on the stem at x = 22, which closes its open side.
    QPainterPath bowl(QPointF(22, 38));
    bowl.cubicTo(34, 26, 52, 30, 44, 44);
    bowl.cubicTo(40, 50, 30, 54, 22, 58);
    StrokePath(painter, bowl, 6);
}

// Tools.

void Hammer(QPainter& painter)
{
    painter.save();
    painter.translate(34, 34);
    // The hammer is laid out upright around the moved origin; a negative angle turns it
    // counter-clockwise and brings the head to the upper left.
    painter.rotate(-40);
    painter.drawRoundedRect(QRectF(-4, -12, 8, 38), 2, 2);
    QPainterPath head;
    head.moveTo(-15, -24);
    head.lineTo(13, -24);
    head.lineTo(17, -13);
    head.lineTo(-15, -13);
    head.closeSubpath();
    painter.drawPath(head);
    painter.restore();
}

void Wrench(QPainter& painter)
{
    painter.save();
    painter.translate(32, 32);
    painter.rotate(45);
    QPainterPath wrench;
    wrench.addRoundedRect(QRectF(-5, -12, 10, 38), 4, 4);
    wrench = wrench.united(CirclePath(QPointF(0, -17), 13));
    QPainterPath jaw;
    // The slot starts at y = -32, above the head's top at -30, so it cuts through the rim and
    // opens the jaw instead of leaving a closed hole.
    jaw.addRect(QRectF(-5, -32, 10, 16));
    painter.drawPath(wrench.subtracted(jaw));
    painter.restore();
}

void Key(QPainter& painter)
{
    QPainterPath key = RingPath(QPointF(17, 32), 12, 5);
    // The shaft starts at x = 27, inside the ring's band, which runs from 22 to 29 there, and the
    // teeth start inside the shaft. The union is thus one connected piece.
    for (const QRectF& part : {QRectF(27, 28, 31, 8), QRectF(44, 34, 6, 14), QRectF(52, 34, 6, 10)}) {
        QPainterPath piece;
        piece.addRect(part);
        key = key.united(piece);
    }
    painter.drawPath(key);
}

void Scissors(QPainter& painter)
{
    // The blades cross at about (32, 28.3). Each ends on the band of a ring: (25, 40) is 9.4 from
    // (20, 48), between the radii 5 and 10.
    StrokeLine(painter, QPointF(25, 40), QPointF(46, 5), 6);
    StrokeLine(painter, QPointF(39, 40), QPointF(18, 5), 6);
    painter.drawPath(RingPath(QPointF(20, 48), 10, 5));
    painter.drawPath(RingPath(QPointF(44, 48), 10, 5));
}

void Screwdriver(QPainter& painter)
{
    painter.save();
    painter.translate(32, 32);
    painter.rotate(40);
    // Handle, collar and shaft overlap by 2 pixels along the axis, so no seam shows between them
    // once they are rotated.
    painter.drawRoundedRect(QRectF(-8, 2, 16, 27), 6, 6);
    painter.drawRect(QRectF(-4, -4, 8, 8));
    painter.drawRect(QRectF(-2.5, -26, 5, 24));
    const QPointF tip[] = {{-2.5, -26}, {2.5, -26}, {1.5, -31}, {-1.5, -31}};
    painter.drawPolygon(tip, 4);
    painter.restore();
}

// Everyday things.

void LightBulb(QPainter& painter)
{
    QPainterPath glass = CirclePath(QPointF(32, 24), 17);
    QPainterPath neck;
    // The neck's top corners lie inside the glass, which is about 13.7 wide to either side at y =
    // 34, so the union has no step there.
    neck.moveTo(21, 34);
    neck.lineTo(43, 34);
    neck.lineTo(39, 46);
    neck.lineTo(25, 46);
    neck.closeSubpath();
    painter.drawPath(glass.united(neck));
    painter.drawRoundedRect(QRectF(24, 48, 16, 4), 2, 2);
    painter.drawRoundedRect(QRectF(26, 54, 12, 4), 2, 2);
}

void Anchor(QPainter& painter)
{
    painter.drawPath(RingPath(QPointF(32, 10), 6, 2.5));
    StrokeLine(painter, QPointF(32, 16), QPointF(32, 56), 5);
    StrokeLine(painter, QPointF(22, 23), QPointF(42, 23), 5);
    QPainterPath arc(QPointF(10, 38));
    // Both halves of the arc meet the shank's end at (32, 56) with level control points, which
    // keeps the bottom smooth. The triangles below cover the arc's two ends.
    arc.quadTo(14, 56, 32, 56);
    arc.quadTo(50, 56, 54, 38);
    StrokePath(painter, arc, 5);
    const QPointF leftTip[] = {{5, 42}, {11, 32}, {16, 42}};
    const QPointF rightTip[] = {{48, 42}, {53, 32}, {59, 42}};
    painter.drawPolygon(leftTip, 3);
    painter.drawPolygon(rightTip, 3);
}

void Bell(QPainter& painter)
{
    // Swung to one side, as when ringing, which also keeps it apart from
    // the fir tree, the other upright shape on a wide base.
    painter.translate(32, 32);
    painter.rotate(-20);
    // Moving the origin back makes the turn pivot on the cell's centre, while the shapes below
    // keep plain cell coordinates.
    painter.translate(-32, -32);
    QPainterPath bell(QPointF(32, 8));
    bell.cubicTo(46, 8, 46, 20, 47, 32);
    bell.cubicTo(48, 42, 56, 44, 56, 48);
    bell.lineTo(8, 48);
    bell.cubicTo(8, 44, 16, 42, 17, 32);
    bell.cubicTo(18, 20, 18, 8, 32, 8);
    painter.drawPath(bell);
    painter.drawEllipse(QPointF(32, 53), 6, 6);
    painter.drawEllipse(QPointF(32, 7), 4, 4);
}

void House(QPainter& painter)
{
    QPainterPath house;
    house.moveTo(32, 5);
    house.lineTo(59, 30);
    house.lineTo(52, 30);
    house.lineTo(52, 58);
    house.lineTo(12, 58);
    house.lineTo(12, 30);
    house.lineTo(5, 30);
    house.closeSubpath();
    QPainterPath door;
    door.addRect(QRectF(27, 40, 10, 18));
    // The door reaches the house's bottom edge at y = 58, so the cut is open below.
    painter.drawPath(house.subtracted(door));
}

void FirTree(QPainter& painter)
{
    const QPointF top[] = {{32, 4}, {46, 22}, {18, 22}};
    const QPointF middle[] = {{32, 14}, {51, 36}, {13, 36}};
    const QPointF bottom[] = {{32, 26}, {57, 50}, {7, 50}};
    // Each lower tier has its tip above the base of the tier before it (14 against 22, 26 against
    // 36), which keeps the tree in one piece.
    painter.drawPolygon(top, 3);
    painter.drawPolygon(middle, 3);
    painter.drawPolygon(bottom, 3);
    painter.drawRect(QRectF(27, 50, 10, 9));
}

void Fish(QPainter& painter)
{
    QPainterPath body;
    body.moveTo(6, 32);
    body.cubicTo(16, 12, 36, 12, 44, 32);
    body.cubicTo(36, 52, 16, 52, 6, 32);
    QPainterPath tail;
    tail.moveTo(40, 32);
    tail.lineTo(58, 18);
    tail.lineTo(58, 46);
    tail.closeSubpath();
    // The tail's tip at x = 40 lies inside the body, which ends at 44, so both merge before the
    // eye is cut out.
    painter.drawPath(body.united(tail).subtracted(CirclePath(QPointF(17, 29), 3.5)));
}

void Crown(QPainter& painter)
{
    const QPointF crown[] = {{8, 46}, {6, 16}, {20, 30}, {32, 10}, {44, 30}, {58, 16}, {56, 46}};
    painter.drawPolygon(crown, 7);
    // A gap of 4 pixels, from y = 46 to 50, sets the band apart from the points.
    painter.drawRect(QRectF(8, 50, 48, 7));
}

void Flag(QPainter& painter)
{
    StrokeLine(painter, QPointF(12, 6), QPointF(12, 59), 5);
    QPainterPath cloth(QPointF(14, 8));
    cloth.cubicTo(26, 2, 38, 16, 56, 8);
    cloth.lineTo(56, 36);
    // The lower edge is the upper one moved down by 28 and followed backwards, so the cloth keeps
    // its height along the wave.
    cloth.cubicTo(38, 44, 26, 30, 14, 36);
    cloth.closeSubpath();
    painter.drawPath(cloth);
}

void Mug(QPainter& painter)
{
    QPainterPath mug;
    mug.addRoundedRect(QRectF(9, 14, 34, 42), 5, 5);
    painter.drawPath(mug);
    QPainterPath handle;
    // The ellipse starts at x = 36, inside the body that ends at 43, so only a loop sticks out on
    // the right.
    handle.addEllipse(QRectF(36, 22, 20, 24));
    StrokePath(painter, handle, 6);
}

void Drop(QPainter& painter)
{
    QPainterPath drop(QPointF(32, 4));
    drop.cubicTo(40, 18, 50, 28, 50, 40);
    drop.cubicTo(50, 52, 41, 59, 32, 59);
    drop.cubicTo(23, 59, 14, 52, 14, 40);
    drop.cubicTo(14, 28, 24, 18, 32, 4);
    painter.drawPath(drop.subtracted(CirclePath(QPointF(24, 42), 4)));
}

void Padlock(QPainter& painter)
{
    QPainterPath shackle(QPointF(20, 30));
    shackle.lineTo(20, 20);
    shackle.cubicTo(20, 4, 44, 4, 44, 20);
    shackle.lineTo(44, 30);
    // The shackle's ends at y = 30 and their caps fall within the body, which starts at y = 28.
    StrokePath(painter, shackle, 6);
    QPainterPath body;
    body.addRoundedRect(QRectF(10, 28, 44, 30), 5, 5);
    QPainterPath slot;
    slot.addRect(QRectF(30, 40, 4, 10));
    // Circle and slot are joined first, so the keyhole is cut as a single shape.
    painter.drawPath(body.subtracted(CirclePath(QPointF(32, 40), 4.5).united(slot)));
}

void Envelope(QPainter& painter)
{
    QPainterPath outline;
    outline.addRect(QRectF(7, 15, 50, 34));
    StrokePath(painter, outline, 5);
    // The flap starts and ends on the outline's upper corners, and its fold stops at y = 36, above
    // the bottom edge at 49.
    QPainterPath flap(QPointF(7, 15));
    flap.lineTo(32, 36);
    flap.lineTo(57, 15);
    StrokePath(painter, flap, 5);
}

// Laid out by hand.
// clang-format off
constexpr std::array<Draw, TilesetSheet::kFaces> kSymbols = {
    Spade, Heart, Diamond, Club,                                   // card suits
    Sun, Cloud, Rain, Lightning, Snowflake, Moon, Umbrella,        // weather
    EighthNote, BeamedNotes, Sharp, Flat,                          // music
    Hammer, Wrench, Key, Scissors, Screwdriver,                    // tools
    LightBulb, Anchor, Bell, House, FirTree, Fish, Crown, Flag, Mug, Drop, Padlock, Envelope,
};
// clang-format on

}  // namespace

TilesetSheet SymbolsTileset::Make()
{
    TilesetSheet sheet;
    // A symbol's position in the table is its face number, so reordering the table changes which
    // face shows what. A table with too few entries would still compile and end in null pointers.
    for (int face = 0; face < TilesetSheet::kFaces; ++face)
        sheet.PaintFace(face, kSymbols[face]);
    return sheet;
}
