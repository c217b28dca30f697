// Pictures drawn in code for kalvento-framegrab, used when the picture
// folder lacks a file: a framed tile back, a soft background gradient and a
// tileset sheet of simple numbered shapes.
#pragma once

#include <cstdint>
#include <vector>

/// 128x128 RGB, bottom row first.
std::vector<uint8_t> SyntheticTileBack();
/// 256x256 RGB, bottom row first.
std::vector<uint8_t> SyntheticBackground();
/// 512x256 grey sheet of 32 faces: face k is k+1 dark bars on white, with a
/// ring that grows with the face's row.
std::vector<uint8_t> SyntheticTilesetSheet();
