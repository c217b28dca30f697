// The tileset atlas as GL holds it, for comparing with what was loaded.
#pragma once

#include <cstdint>
#include <vector>

class KalventoView;

/// The tileset texture (texNames[2]) of the view's context, RGBA, read
/// under its GL lock.
std::vector<uint8_t> ReadTilesetTexture(KalventoView& view);
