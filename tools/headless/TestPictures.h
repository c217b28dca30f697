// Pictures drawn in code, in the game's sizes and layouts, and the tileset
// files made of them. The known pictures hold a few flat colours a test can
// look for in a frame; the pattern pictures stand in for the game's own
// where a frame is looked at or timed and its folder lacks a file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Tile-back halves and the background, as the known pictures hold them.
constexpr std::array<int, 3> kBackLeft{200, 60, 60};   // s < 0.5
constexpr std::array<int, 3> kBackRight{60, 200, 60};  // s >= 0.5
constexpr std::array<int, 3> kBackground{40, 80, 160};
// Faces of the known sheet: 0 all black, 1 all white, others grey.
constexpr int kBlackFace = 0;
constexpr int kWhiteFace = 1;

/// 128x128 RGB: the left half kBackLeft, the right half kBackRight.
std::vector<uint8_t> KnownTileBack();
/// 256x256 RGB, all kBackground.
std::vector<uint8_t> KnownBackground();
/// 512x256 grey sheet: face 0 black, face 1 white, the rest mid grey.
std::vector<uint8_t> KnownTilesetSheet();

/// 128x128 RGB, bottom row first: a warm wood tone with a darker frame
/// where the bevels map to.
std::vector<uint8_t> PatternTileBack();
/// 256x256 RGB, bottom row first: a soft gradient under a checker.
std::vector<uint8_t> PatternBackground();
/// 512x256 grey sheet of 32 faces: face k is k+1 dark bars on white, with a
/// ring that grows with the face's row.
std::vector<uint8_t> PatternTilesetSheet();

/// Writes a tileset file at path: a 32-byte header of headerByte, the
/// sheet, and `extra` more bytes. False when it could not be written whole.
bool WriteTilesetFile(const std::string& path, const std::vector<uint8_t>& sheet, uint8_t headerByte = 0,
                      size_t extra = 0);
/// The first "*.ts" of folder by name, without its ending; "" if none.
std::string FirstTilesetIn(const std::string& folder);
