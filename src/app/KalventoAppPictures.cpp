// KalventoApp's start-up pictures: the tile back and the background, read
// once from the executable's folder and kept until shutdown.
#include "KalventoApp.h"

#include "BoundedString.h"
#include "data.h"
#include "PictureFile.h"
#include "Platform.h"

#include <new>

namespace {

/// Reads chExePath + fileName into a new buffer of `bytes` stored in
/// `picture`. On failure shows `missingText`, posts a quit request and
/// returns false.
bool LoadPicture(const char* fileName, size_t bytes, uint8_t*& picture, const char* missingText)
{
    char path[kNameSize];
    bool found = false;
    if (chExePath[0] == '\0') {
        // No folder: nothing to look in (the start-up has said why).
    } else if (!JoinBounded(path, chExePath, fileName)) {
        PrintToConsole(ConsoleStream::Errors,
                       {"Kalvento: the path of ", fileName, " is longer than 255 characters.\n"});
    } else {
        PrintToConsole(ConsoleStream::Output, {"Pathname:  ", path, "\n"});
        auto* pixels = new (std::nothrow) uint8_t[bytes];
        found = pixels && ReadPictureFile(path, pixels, bytes);
        if (!pixels) {
            PrintToConsole(ConsoleStream::Errors, {"Kalvento: not enough memory to read ", path, "\n"});
        } else if (found) {
            delete[] picture;  // null at start-up; a repeated load replaces it
            picture = pixels;
        } else {
            delete[] pixels;
        }
    }
    if (!found) {
        ShowAlert("Error", missingText, "Oh crap...");
        PostQuitRequest();
    }
    return found;
}

}  // namespace

bool KalventoApp::LoadTextures()
{
    const bool tileBack =
        LoadPicture("TileBack.rgb", kTileBackBytes, pTileTexture, "Could not find Tile Back texture.");
    const bool background =
        LoadPicture("Background.rgb", kBackgroundBytes, pBackTexture, "Could not find Background texture.");
    return tileBack && background;
}

void KalventoApp::ReleasePictures()
{
    delete[] pBackTexture;
    pBackTexture = nullptr;
    delete[] pTileTexture;
    pTileTexture = nullptr;
}
