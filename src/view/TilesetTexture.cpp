// The tileset texture: the three texture names, and the load of the current
// tileset file into the RGBA atlas bound as texNames[2]. File reading and
// conversion happen outside the GL lock; only the upload takes it.
#include "KalventoView.h"

#include "BoundedString.h"
#include "GLLockGuard.h"
#include "PictureFile.h"
#include "Platform.h"

#include <GL/gl.h>

#include <cassert>
#include <memory>
#include <mutex>
#include <new>

void KalventoView::AllocTextureNames()
{
    assert(!GLLockHeld());
    GLLockGuard gl(*this);
    glGenTextures(3, texNames);
}

void KalventoView::LoadTilesetTexture()
{
    assert(!GLLockHeld());
    bool loaded = false;
    {
        // Two loads (the game thread's first, a menu switch) must not
        // overlap: both replace pTileset and read chCurrentTS.
        std::lock_guard load(tilesetLoadLock);
        loaded = LoadTilesetLocked();
    }
    // The alert waits for the GUI thread, which may itself be waiting for the
    // load lock to switch tilesets, so it is shown only after the lock is let go.
    if (!loaded) {
        ShowAlert("Error", "Could not open current tileset.", "Oh crap...");
        PostQuitRequest();
    }
}

bool KalventoView::LoadTilesetLocked()
{
    const char* folder = currentTilesetFolder[0] != '\0' ? currentTilesetFolder : chExePath;
    char path[kNameSize];
    if (!JoinBounded(path, folder, chCurrentTS, ".ts")) {
        PrintToConsole(ConsoleStream::Errors,
                       {"Tileset path longer than 255 characters, not loaded: ", folder, chCurrentTS, ".ts\n"});
        return false;
    }
    PrintToConsole(ConsoleStream::Output, {path, "\n"});

    delete[] pTileset;
    pTileset = nullptr;

    const auto noMemory = [&path] {
        PrintToConsole(ConsoleStream::Errors, {"Kalvento: not enough memory to load ", path, "\n"});
        return false;
    };
    std::unique_ptr<uint8_t[]> grey(new (std::nothrow) uint8_t[kTilesetGreyBytes]);
    if (!grey)
        return noMemory();
    if (!ReadPictureFile(path, grey.get(), kTilesetGreyBytes))
        return false;
    pTileset = new (std::nothrow) uint8_t[kTilesetRgbaBytes];
    if (!pTileset)
        return noMemory();
    ConvertTilesetSheet(grey.get(), pTileset);

    // Keeps a frame from seeing half an upload.
    GLLockGuard gl(*this);
    UploadPicture(texNames[2], kTilesetWidth, kTilesetHeight, true, pTileset);
    ++displaySetUps;
    return true;
}
