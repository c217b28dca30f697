// Reading picture files and turning a grey tileset sheet into the RGBA atlas
// the face drawing blends with. Short files and read errors are not errors:
// the buffer starts zeroed, so what is missing reads the same every time.
#include "view/PictureFile.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadPictureFile(const char* path, uint8_t* pixels, size_t pixelBytes)
{
    memset(pixels, 0, pixelBytes);
    // Opened without blocking, so that a pipe named like a picture can't hold
    // start-up forever waiting for a writer; only a regular file is read.
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // A folder (or a device, a pipe) opens as well, but holds no picture:
    // taking it for one would start the game with blank pictures and no word
    // of why, so it counts as a file that can't be opened.
    struct stat status;
    FILE* file = nullptr;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
        file = fdopen(descriptor, "rb");
    if (!file) {
        close(descriptor);
        return false;
    }
    if (fseek(file, static_cast<long>(kPictureHeaderBytes), SEEK_SET) == 0)
        fread(pixels, 1, pixelBytes, file);
    fclose(file);
    return true;
}

uint8_t TilesetAlpha(uint8_t grey)
{
    const int ink = 255 - grey;
    const double divisor = 1.4f;  // 1.4 as a float, just below 1.4: 248 gives 249
    return static_cast<uint8_t>(static_cast<int>(255.0 - ink / divisor));
}

namespace {

// The 256 converted pixels (red, green, blue, alpha), so a sheet costs one
// four-byte copy per pixel instead of a double division each.
struct RgbaTable {
    RgbaTable()
    {
        for (int grey = 0; grey < 256; ++grey) {
            const uint8_t rgba[4] = {0, 0, 0, TilesetAlpha(static_cast<uint8_t>(grey))};
            memcpy(&pixel[grey], rgba, 4);
        }
    }
    uint32_t pixel[256];
};

}  // namespace

void ConvertTilesetSheet(const uint8_t* grey, uint8_t* rgba)
{
    static const RgbaTable table;
    for (size_t i = 0; i < kTilesetGreyBytes; ++i)
        memcpy(rgba + 4 * i, &table.pixel[grey[i]], 4);
}
