// Letters: each glyph becomes a path at a common cap height, is narrowed when
// it would not fit the visible part of the cell, and is centred on its own
// outline rather than on the font's advance box.
#include "LettersTileset.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// The alphabet without I and O, which read as the digits 1 and 0 left out.
constexpr char kGlyphs[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
static_assert(sizeof(kGlyphs) - 1 == TilesetSheet::kFaces);

constexpr qreal kCapHeight = 44;  ///< height of a capital H, pixels
constexpr qreal kMaxWidth = 52;   ///< fits the 60.8 visible pixels with a margin
constexpr qreal kMaxHeight = 52;  ///< room for Q's tail

QPainterPath TextPath(const QFont& font, QChar glyph)
{
    QPainterPath path;
    path.addText(0, 0, font, QString(glyph));
    return path;
}

/// The glyph at the common cap height, shrunk only where it would not fit.
QPainterPath GlyphPath(const QFont& font, QChar glyph)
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

QString LettersTileset::LoadFont(QString* error)
{
    if (!QFile::exists(kFontFile)) {
        *error = QStringLiteral("font %1 is missing; install Debian's fonts-dejavu-core").arg(kFontFile);
        return QString();
    }
    const int id = QFontDatabase::addApplicationFont(kFontFile);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        *error = QStringLiteral("font %1 could not be loaded").arg(kFontFile);
        return QString();
    }
    return families.first();
}

TilesetSheet LettersTileset::Make(const QString& family)
{
    QFont font(family);
    font.setBold(true);
    font.setPixelSize(64);
    font.setHintingPreference(QFont::PreferNoHinting);
    TilesetSheet sheet;
    for (int face = 0; face < TilesetSheet::kFaces; ++face) {
        const QPainterPath path = GlyphPath(font, QChar(kGlyphs[face]));
        sheet.PaintFace(face, [&](QPainter& painter) { painter.drawPath(path); });
    }
    return sheet;
}
