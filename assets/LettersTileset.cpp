// Letters: each glyph becomes a path at a common cap height, is narrowed when
// it would not fit the visible part of the cell, and is centred on its own
// outline rather than on the font's advance box.
#include "LettersTileset.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Of each pair that differ by one small stroke, F and E, I and 1, 0 and O,
// 5 and S, only one is taken: on a tile of 25 pixels the two would look alike.
constexpr char kGlyphs[] = "ABCDEGHJKLMNOPQRSTUVWXYZ12346789";
static_assert(sizeof(kGlyphs) - 1 == TilesetSheet::kFaces);

// As large as the 60.8 visible pixels allow with a margin: the larger a
// glyph, the more ink the strokes that tell it from another carry.
constexpr qreal kCapHeight = 54;  ///< height of a capital H, pixels
constexpr qreal kMaxWidth = 54;
constexpr qreal kMaxHeight = 54;  ///< Q's tail and J's descent are fitted into it

QPainterPath TextPath(const QRawFont& font, QChar glyph)
{
    const QList<quint32> indexes = font.glyphIndexesForString(QString(glyph));
    return indexes.isEmpty() ? QPainterPath() : font.pathForGlyph(indexes.first());
}

/// The glyph at the common cap height, shrunk only where it would not fit.
QPainterPath GlyphPath(const QRawFont& font, QChar glyph)
{
    const QPainterPath path = TextPath(font, glyph);
    const QRectF box = path.boundingRect();
    const qreal capScale = kCapHeight / TextPath(font, 'H').boundingRect().height();
    const qreal scale = std::min({capScale, kMaxWidth / box.width(), kMaxHeight / box.height()});
    QTransform transform;
    transform.translate(32, 32);
    transform.scale(scale, scale);
    transform.translate(-box.center().x(), -box.center().y());
    return transform.map(path);
}

}  // namespace

QRawFont LettersTileset::LoadFont(QString* error)
{
    if (!QFile::exists(kFontFile)) {
        *error = QStringLiteral("font %1 is missing; install Debian's fonts-dejavu-core").arg(kFontFile);
        return QRawFont();
    }
    // Outlines are taken unhinted: hinting would make them depend on the
    // rasteriser's version and settings.
    const QRawFont font(QString::fromLatin1(kFontFile), 64, QFont::PreferNoHinting);
    if (!font.isValid())
        *error = QStringLiteral("font %1 could not be loaded").arg(kFontFile);
    return font;
}

TilesetSheet LettersTileset::Make(const QRawFont& font)
{
    TilesetSheet sheet;
    for (int face = 0; face < TilesetSheet::kFaces; ++face) {
        const QPainterPath path = GlyphPath(font, QChar(kGlyphs[face]));
        sheet.PaintFace(face, [&](QPainter& painter) { painter.drawPath(path); });
    }
    return sheet;
}
