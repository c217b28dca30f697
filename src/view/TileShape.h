// The tile body's measures in board units, one cell being 1 by 1. The mesh is
// built from them, the face picture lies on the front face they give, and the
// keyboard cursor's outline is drawn in the gap they leave around a tile.
#pragma once

constexpr float kTileFaceHalf = 0.37f;       ///< half-width of the flat front and back faces
constexpr float kTileRimHalf = 0.44f;        ///< half-width of the widest outline, at z = 0
constexpr float kTileHalfThickness = 0.18f;  ///< z of the front face; the back lies at -z
