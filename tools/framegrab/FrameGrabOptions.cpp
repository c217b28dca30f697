// Parsing kalvento-framegrab's arguments.
#include "FrameGrabOptions.h"

#include <cstdio>
#include <cstring>

namespace {

// Succeeds only when the whole text is two numbers around the separator: sscanf then counts 2
// conversions, while a leftover character fills extra and makes it 3, so "5x4" passes and "5x4z"
// fails. a and b may already be changed on failure.
bool ParsePair(const char* text, char separator, float& a, float& b)
{
    char extra = 0;
    const char format[] = {'%', 'f', separator, '%', 'f', '%', 'c', 0};
    return sscanf(text, format, &a, &b, &extra) == 2;
}

bool ParseSize(const char* text, int& a, int& b)
{
    // Read as floats so that a fraction is seen and refused: "5.5x4" gives a = 5, which differs
    // from 5.5. The bounds are tested before the casts, so 1e20 never reaches the conversion to
    // int.
    float x = 0, y = 0;
    if (!ParsePair(text, 'x', x, y) || x < 1 || y < 1 || x > 8192 || y > 8192)
        return false;
    a = static_cast<int>(x);
    b = static_cast<int>(y);
    return a == x && b == y;
}

}  // namespace

void FrameGrabOptions::PrintUsage()
{
    // The defaults in brackets repeat the header's initialisers by hand; change both together.
    // KALVENTO_GAME_DIR has to be a string literal to join this text.
    fputs("usage: kalvento-framegrab [options]\n"
          "  --size WxH          view size in pixels (265x245)\n"
          "  --board CxR         board: 5x4, 6x6 or 8x8 (5x4)\n"
          "  --spotlight         the Spotlight option\n"
          "  --waves             the Wavy Surface option, with a standing wave on the board\n"
          "  --pointer X,Y       pointer in view pixels, y down (0,0)\n"
          "  --scene NAME        down (all face down), up (all face up) or mid (animations)\n"
          "  --pictures DIR      folder of TileBack.rgb, Background.rgb and *.ts\n"
          "                      (default " KALVENTO_GAME_DIR "); missing ones are drawn in code\n"
          "  --tileset NAME      tileset in that folder, without .ts (default: the first)\n"
          "  --out FILE          PNG to write (frame.png)\n",
          stderr);
}

// A repeated flag overrides the earlier one. Flags before a bad argument stay applied, so the
// fields are only meaningful after true.
bool FrameGrabOptions::Parse(int argc, char** argv)
{
    pictures = KALVENTO_GAME_DIR;
    for (int i = 1; i < argc; ++i) {
        const char* flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = true, usedValue = true;
        if (!strcmp(flag, "--spotlight")) {
            spotlight = true, usedValue = false;
        } else if (!strcmp(flag, "--waves")) {
            waves = true, usedValue = false;
        } else if (!value) {
            // Flags without a value are matched above, so they may come last on the line.
            ok = false;
        } else if (!strcmp(flag, "--size")) {
            ok = ParseSize(value, width, height);
        } else if (!strcmp(flag, "--board")) {
            // The tile count must be even and at most 64: 5x4 = 20 passes, 5x5 = 25 and 10x8 = 80
            // do not.
            ok = ParseSize(value, columns, rows) && columns <= 10 && rows <= 10 && columns * rows % 2 == 0 &&
                 columns * rows <= 64;
        } else if (!strcmp(flag, "--pointer")) {
            ok = ParsePair(value, ',', pointerX, pointerY);
        } else if (!strcmp(flag, "--scene")) {
            scene = value;
            ok = scene == "down" || scene == "up" || scene == "mid";
        } else if (!strcmp(flag, "--pictures")) {
            pictures = value;
        } else if (!strcmp(flag, "--tileset")) {
            tileset = value;
        } else if (!strcmp(flag, "--out")) {
            output = value;
        } else {
            ok = false;
        }
        if (!ok) {
            fprintf(stderr, "kalvento-framegrab: bad argument near '%s'\n", flag);
            PrintUsage();
            return false;
        }
        // Steps over the value so that it isn't read as the next flag.
        if (usedValue)
            ++i;
    }
    // Callers append file names directly, so "pics" becomes "pics/". An empty folder stays empty,
    // as a lone slash would mean the root.
    if (!pictures.empty() && pictures.back() != '/')
        pictures += '/';
    return true;
}
