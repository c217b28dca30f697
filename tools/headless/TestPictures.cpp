// Plain arithmetic pictures, nothing taken from files.
#include "TestPictures.h"

#include "PictureFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

// Repeats one RGB triple through the buffer. The i + 2 bound stops before an incomplete last
// triple, so one or two left-over bytes would stay 0 instead of being written past the end.
std::vector<uint8_t> FlatPicture(size_t bytes, const std::array<int, 3>& colour)
{
    std::vector<uint8_t> pixels(bytes);
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
        for (int k = 0; k < 3; ++k)
            pixels[i + k] = static_cast<uint8_t>(colour[k]);
    }
    return pixels;
}

}  // namespace

std::vector<uint8_t> KnownTileBack()
{
    std::vector<uint8_t> pixels(kTileBackBytes);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Columns 0 to 63 are the half with s < 0.5 and 64 to 127 the half with s >= 0.5;
            // every row is alike, so the picture reads the same whichever row comes first.
            const std::array<int, 3>& colour = x < 64 ? kBackLeft : kBackRight;
            for (int k = 0; k < 3; ++k)
                pixels[(y * 128 + x) * 3 + k] = static_cast<uint8_t>(colour[k]);
        }
    }
    return pixels;
}

std::vector<uint8_t> KnownBackground()
{
    return FlatPicture(kBackgroundBytes, kBackground);
}

std::vector<uint8_t> KnownTilesetSheet()
{
    // Mid grey everywhere first; the loop then overwrites two cells only, which leaves faces 2 to
    // 31 grey.
    std::vector<uint8_t> sheet(kTilesetGreyBytes, 128);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            sheet[y * kTilesetWidth + x] = 0;         // face 0: cell column 0, row 0
            sheet[y * kTilesetWidth + 64 + x] = 255;  // face 1: cell column 1, row 0
        }
    }
    return sheet;
}

std::vector<uint8_t> PatternTileBack()
{
    std::vector<uint8_t> pixels(kTileBackBytes);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Distance to the nearest border, from 0 at the rim to 63 in the middle. At x = 10, y
            // = 100 it is min(10, 27) = 10, which is below 38 and so lies in the darker frame.
            const int edge = std::min(std::min(x, 127 - x), std::min(y, 127 - y));
            // The outer sine is mapped from -1..1 to 0..1; the inner one shifts its phase along x,
            // which bends the stripes into waves.
            const float grain = 0.5f + 0.5f * std::sin(0.35f * y + 2.0f * std::sin(0.05f * x));
            const float frame = edge < 38 ? 0.7f : 1.0f;
            uint8_t* p = &pixels[(y * 128 + x) * 3];
            // The largest value is 180 + 40 = 220, so no channel overflows its byte.
            p[0] = static_cast<uint8_t>(frame * (180 + 40 * grain));
            p[1] = static_cast<uint8_t>(frame * (120 + 30 * grain));
            p[2] = static_cast<uint8_t>(frame * (70 + 20 * grain));
        }
    }
    return pixels;
}

std::vector<uint8_t> PatternBackground()
{
    std::vector<uint8_t> pixels(kBackgroundBytes);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Squares of 32 texels: x = 40, y = 10 gives 1 + 0, which is odd, so that texel goes
            // without the lighter tint.
            const bool check = ((x / 32) + (y / 32)) % 2 == 0;
            uint8_t* p = &pixels[(y * 256 + x) * 3];
            p[0] = static_cast<uint8_t>(30 + x / 8);
            p[1] = static_cast<uint8_t>(50 + y / 6 + (check ? 12 : 0));
            p[2] = static_cast<uint8_t>(110 + (check ? 25 : 0));
        }
    }
    return pixels;
}

std::vector<uint8_t> PatternTilesetSheet()
{
    std::vector<uint8_t> sheet(kTilesetGreyBytes, 255);
    for (int face = 0; face < 32; ++face) {
        // Face 10, for example, has its cell at (128, 64), 3 bars and a ring of radius 15.
        const int cellX = 64 * (face % 8), cellY = 64 * (face / 8);
        const int bars = face % 8 + 1;
        const float ring = 10.0f + 5.0f * (face / 8);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // The cell's centre falls between texels 31 and 32, so the ring is symmetric. The
                // largest radius, 25, plus its half width of 2 still fits inside the cell.
                const float dx = x - 31.5f, dy = y - 31.5f;
                const bool onRing = std::fabs(std::sqrt(dx * dx + dy * dy) - ring) < 2.0f;
                // Each bar takes 4 texels and a gap of 2: three bars cover x = 8..11, 14..17 and
                // 20..23. Eight bars end at x = 53, inside the cell.
                const bool onBar = y >= 50 && y < 56 && x >= 8 && x < 8 + 6 * bars && (x - 8) % 6 < 4;
                if (onRing || onBar)
                    sheet[(cellY + y) * kTilesetWidth + cellX + x] = 0;
            }
        }
    }
    return sheet;
}

bool WriteTilesetFile(const std::string& path, const std::vector<uint8_t>& sheet, uint8_t headerByte, size_t extra)
{
    std::ofstream file(path, std::ios::binary);
    const std::string header(kPictureHeaderBytes, static_cast<char>(headerByte));
    const std::string tail(extra, '\x5a');
    file << header;
    file.write(reinterpret_cast<const char*>(sheet.data()), static_cast<std::streamsize>(sheet.size()));
    file << tail;
    // Closing flushes the buffered bytes, so a full disk may show only here; the stream must be
    // tested after it. A failed open or write has set the same fail state by then.
    file.close();
    return !file.fail();
}

std::string FirstTilesetIn(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::string first;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range, and the result
    // stays "".
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::path path = entry.path();
        // The directory's order is unspecified, so the smallest stem is kept instead of the first
        // one met.
        if (path.extension() == ".ts" && entry.is_regular_file(error) &&
            (first.empty() || path.stem().string() < first))
            first = path.stem().string();
    }
    return first;
}
