// The game's picture files: a 32-byte header that is never interpreted, then
// raw pixels, bottom row first. These readers touch no GL and no shared state
// (a file that can't be opened is only reported on the console), so the
// start-up loader, the view's tileset loader, the asset tools and the fuzz
// targets all call the same code.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kPictureHeaderBytes = 32;  ///< skipped, any content accepted
constexpr int kTileBackSide = 128;          ///< "TileBack.rgb": square, pixels a side
constexpr int kBackgroundSide = 256;        ///< "Background.rgb": square, pixels a side
constexpr size_t kTileBackBytes = size_t{kTileBackSide} * kTileBackSide * 3;        ///< RGB
constexpr size_t kBackgroundBytes = size_t{kBackgroundSide} * kBackgroundSide * 3;  ///< RGB
constexpr int kTilesetWidth = 512;                                                  ///< tileset sheet, pixels
constexpr int kTilesetHeight = 256;
constexpr size_t kTilesetGreyBytes = kTilesetWidth * kTilesetHeight;  ///< one grey byte a pixel
constexpr size_t kTilesetRgbaBytes = kTilesetGreyBytes * 4;           ///< the converted atlas

/// Any thread. Zero-fills pixels[0, pixelBytes), opens path "rb" and reads up
/// to pixelBytes from byte 32 on; a short file leaves the rest zero. Returns
/// false only when the file cannot be opened (or is not a regular file), and
/// then says why on standard error. Path is a NUL-terminated name.
bool ReadPictureFile(const char* path, uint8_t* pixels, size_t pixelBytes);

/// Any thread. The atlas alpha of a grey level: 255 - (255 - grey) / 1.4f,
/// the division in double precision, truncated. 0 gives 72, 255 gives 255.
uint8_t TilesetAlpha(uint8_t grey);

/// Any thread. Converts the kTilesetGreyBytes grey sheet into kTilesetRgbaBytes
/// of RGBA in the same pixel order: red, green and blue 0, alpha TilesetAlpha.
void ConvertTilesetSheet(const uint8_t* grey, uint8_t* rgba);
