// Reading picture files and turning a grey tileset sheet into the RGBA atlas
// the face drawing blends with. Short files and read errors are not errors:
// the buffer starts zeroed, so what is missing reads the same every time.
#include "PictureFile.h"

#include "Platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

/// Says on standard error why `path` could not be read, so that a limit hit
/// (too many open files, say) can be told from a file that is not there.
void PrintWhyNotOpened(const char* path, int error)
{
    const std::string reason = std::error_code(error, std::generic_category()).message();
    PrintToConsole(ConsoleStream::Errors, {"Kalvento: could not open ", path, ": ", reason, "\n"});
}

/// The descriptor of path, opened for reading when it is a regular file;
/// -1 with errno set otherwise.
int OpenRegularFile(const char* path)
{
    // Opened without blocking, so that a pipe named like a picture can't hold
    // start-up forever waiting for a writer; only a regular file is read.
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    // A folder (or a device, a pipe) opens as well, but holds no picture:
    // taking it for one would start the game with blank pictures and no word
    // of why, so it counts as a file that can't be opened.
    struct stat status;
    int error = 0;
    if (fstat(descriptor, &status) != 0)
        error = errno;
    else if (S_ISDIR(status.st_mode))
        error = EISDIR;
    else if (!S_ISREG(status.st_mode))
        error = EINVAL;
    if (error == 0)
        return descriptor;
    close(descriptor);
    errno = error;
    return -1;
}

}  // namespace

bool ReadPictureFile(const char* path, uint8_t* pixels, size_t pixelBytes)
{
    memset(pixels, 0, pixelBytes);
    const int descriptor = OpenRegularFile(path);
    FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "rb");
    if (!file) {
        PrintWhyNotOpened(path, errno);
        if (descriptor >= 0)
            close(descriptor);
        return false;
    }
    if (fseek(file, static_cast<long>(kPictureHeaderBytes), SEEK_SET) == 0) {
        // A short file leaves the rest as cleared above; the count is not needed.
        [[maybe_unused]] const size_t read = fread(pixels, 1, pixelBytes, file);
    }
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
