// Colours shared by the generated pictures and the tileset previews, so the
// tileset maker's preview shows faces on the same paper the game's tiles use.
#pragma once

#include <QColor>

namespace Palette {

inline constexpr QRgb kTilePaper = qRgb(246, 239, 222);       ///< ivory of a tile's flat face
inline constexpr QRgb kTilePaperShade = qRgb(234, 224, 200);  ///< the face's faint emblem lines
inline constexpr QRgb kTileRimInner = qRgb(214, 190, 146);    ///< bevel where it meets the face
inline constexpr QRgb kTileRimOuter = qRgb(150, 112, 66);     ///< bevel at the widest outline
inline constexpr QRgb kFelt = qRgb(22, 84, 52);               ///< table felt, mid tone

}  // namespace Palette
