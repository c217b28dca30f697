// Fuzzes the picture reader with the input as the whole content of a picture
// file, read as each of the three kinds (tile back, background, tileset), and
// the tileset's grey sheet converted to the atlas. Each buffer has exactly
// the size the reader is told, so AddressSanitizer sees any write past it.
#include "FuzzSupport.h"
#include "PictureFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

/// The reader's contract: the bytes from 32 on, then zeros to the end.
void CheckRead(const uint8_t* data, size_t size, const uint8_t* pixels, size_t pixelBytes)
{
    const size_t fromFile = size > kPictureHeaderBytes ? std::min(size - kPictureHeaderBytes, pixelBytes) : 0;
    if (fromFile > 0 && memcmp(pixels, data + kPictureHeaderBytes, fromFile) != 0)
        abort();
    for (size_t i = fromFile; i < pixelBytes; ++i)
        if (pixels[i] != 0)
            abort();
}

void CheckAtlas(const uint8_t* grey, const uint8_t* rgba)
{
    for (size_t i = 0; i < kTilesetGreyBytes; ++i) {
        const uint8_t* pixel = rgba + 4 * i;
        if (pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0)
            abort();
        if (pixel[3] != TilesetAlpha(grey[i]) || pixel[3] < 72)
            abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzFolder folder;
    const std::string path = folder.Write("picture.rgb", data, size);

    for (const size_t pixelBytes : {kTileBackBytes, kBackgroundBytes, kTilesetGreyBytes}) {
        const std::unique_ptr<uint8_t[]> pixels(new uint8_t[pixelBytes]);
        if (!ReadPictureFile(path.c_str(), pixels.get(), pixelBytes))
            abort();  // the file is there: it must open
        CheckRead(data, size, pixels.get(), pixelBytes);

        if (pixelBytes == kTilesetGreyBytes) {
            const std::unique_ptr<uint8_t[]> rgba(new uint8_t[kTilesetRgbaBytes]);
            ConvertTilesetSheet(pixels.get(), rgba.get());
            CheckAtlas(pixels.get(), rgba.get());
        }
    }
    return 0;
}
