// The fallback pictures: plain arithmetic patterns, nothing taken from files.
#include "SyntheticPictures.h"

#include "picture/PictureFile.h"

#include <algorithm>
#include <cmath>

// The loops fill 128 * 128 * 3 bytes, so kTileBackBytes must be at least that.
std::vector<uint8_t> SyntheticTileBack()
{
    std::vector<uint8_t> pixels(kTileBackBytes);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Warm wood tone with a darker frame where the bevels map to.
            const int edge = std::min(std::min(x, 127 - x), std::min(y, 127 - y));
            // Grain runs from 0 to 1 in bands along y, bent by the inner sine of x. Red thus peaks
            // at 220, and no channel can overflow its byte.
            const float grain = 0.5f + 0.5f * std::sin(0.35f * y + 2.0f * std::sin(0.05f * x));
            // The full-brightness centre covers pixels 38 to 89 each way.
            const float frame = edge < 38 ? 0.7f : 1.0f;
            uint8_t* p = &pixels[(y * 128 + x) * 3];
            p[0] = static_cast<uint8_t>(frame * (180 + 40 * grain));
            p[1] = static_cast<uint8_t>(frame * (120 + 30 * grain));
            p[2] = static_cast<uint8_t>(frame * (70 + 20 * grain));
        }
    }
    return pixels;
}

std::vector<uint8_t> SyntheticBackground()
{
    std::vector<uint8_t> pixels(kBackgroundBytes);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Squares of 32 pixels, 8 by 8 of them, the one at (0, 0) being a lighter one.
            const bool check = ((x / 32) + (y / 32)) % 2 == 0;
            uint8_t* p = &pixels[(y * 256 + x) * 3];
            p[0] = static_cast<uint8_t>(30 + x / 8);
            p[1] = static_cast<uint8_t>(50 + y / 6 + (check ? 12 : 0));
            p[2] = static_cast<uint8_t>(110 + (check ? 25 : 0));
        }
    }
    return pixels;
}

std::vector<uint8_t> SyntheticTilesetSheet()
{
    // Starts all white; only ring and bar pixels are written below.
    std::vector<uint8_t> sheet(kTilesetGreyBytes, 255);
    for (int face = 0; face < 32; ++face) {
        const int cellX = 64 * (face % 8), cellY = 64 * (face / 8);
        // Bars restart at 1 in each row of cells, so it takes the ring's radius to tell rows
        // apart: face 10 sits at column 2, row 1, with 3 bars and radius 15.
        const int bars = face % 8 + 1;
        const float ring = 10.0f + 5.0f * (face / 8);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // 31.5 is the middle of a 64-pixel cell; the largest ring, 25 plus 2, still stays
                // inside it.
                const float dx = x - 31.5f, dy = y - 31.5f;
                const bool onRing = std::fabs(std::sqrt(dx * dx + dy * dy) - ring) < 2.0f;
                // Each bar takes 6 pixels, 4 dark and 2 blank, so eight bars end before x = 56.
                const bool onBar = y >= 50 && y < 56 && x >= 8 && x < 8 + 6 * bars && (x - 8) % 6 < 4;
                if (onRing || onBar)
                    sheet[(cellY + y) * kTilesetWidth + cellX + x] = 0;
            }
        }
    }
    return sheet;
}
