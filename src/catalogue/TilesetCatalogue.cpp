// The tileset catalogue: finding the two folders, the scan with its console
// lines, and the current tileset. The list is built once before any other
// thread exists and never changes; the current tileset changes under
// tilesetLoadLock, which the game thread's tileset load reads it under.
#include "TilesetCatalogue.h"

#include "BoundedString.h"
#include "data.h"
#include "Platform.h"
#include "TilesetName.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

namespace {

bool IsListed(const char* name)
{
    for (int32_t k = 0; k < nTilesets; ++k) {
        if (strcmp(chTilesets[k], name) == 0)
            return true;
    }
    return false;
}

/// One entry of the listing of `folder`; returns false to end the listing.
bool TakeTilesetEntry(const char* folder, const char* leaf)
{
    // Tested before the name is looked at: once 32 are stored, the next
    // entry of any kind ends the scan.
    if (nTilesets > kMaxTilesets - 1)
        return false;
    if (!IsTilesetFileName(leaf))
        return true;

    char name[kNameSize];
    if (!TilesetNameOf(leaf, name, sizeof name)) {
        PrintToConsole(ConsoleStream::Errors, {"Kalvento: skipped a tileset whose name is too long: ", leaf, "\n"});
        return true;
    }
    // The game's own folder is listed first, so its tileset keeps the name;
    // a second item of the same label could not be told apart in the menu.
    if (IsListed(name)) {
        PrintToConsole(ConsoleStream::Errors,
                       {"Kalvento: skipped ", folder, leaf, ": the game has a tileset of that name\n"});
        return true;
    }
    PrintToConsole(ConsoleStream::Output, {"\t", leaf, "\n"});

    CopyBounded(chTilesets[nTilesets], name);
    CopyBounded(tilesetFolders[nTilesets], folder);
    if (strcmp(name, chCurrentTS) == 0)
        SetCurrentTileset(nTilesets);
    ++nTilesets;
    return true;
}

/// Adds the tilesets of `folder` (ending in '/'; empty for none) to the
/// catalogue. A folder that cannot be listed is reported on standard error,
/// unless it is missing and `mayBeMissing`.
void ScanFolder(const char* folder, bool mayBeMissing)
{
    if (folder[0] == '\0' || nTilesets >= kMaxTilesets)
        return;
    if (ListFolder(folder, [folder](const char* leaf) { return TakeTilesetEntry(folder, leaf); }))
        return;
    if (mayBeMissing && errno == ENOENT)
        return;
    const std::string reason = std::error_code(errno, std::generic_category()).message();
    PrintToConsole(ConsoleStream::Errors, {"Kalvento: could not list ", folder, ": ", reason, "\n"});
}

}  // namespace

void FindTilesetFolders()
{
    if (!ExecutableFolder(chExePath, sizeof chExePath)) {
        // Left empty: no file is looked for, so start-up fails as with no
        // tilesets instead of reading from the working folder.
        PrintToConsole(ConsoleStream::Errors, {"Kalvento: the folder of the executable could not be found, or its "
                                               "path is longer than 255 characters.\n"});
    }
    if (!PlayerTilesetFolder(playerTilesetFolder, sizeof playerTilesetFolder)) {
        PrintToConsole(ConsoleStream::Errors, {"Kalvento: no folder for tilesets of your own: the home folder is "
                                               "unknown, or the folder's path is longer than 255 characters.\n"});
    }
}

bool ScanTilesetFolders()
{
    nTilesets = 0;
    memset(chTilesets, 0, sizeof chTilesets);
    memset(tilesetFolders, 0, sizeof tilesetFolders);
    {
        std::lock_guard guard(tilesetLoadLock);  // see SetCurrentTileset
        dwCurrentTS = -1;
    }
    PrintToConsole(ConsoleStream::Output, {"Loading Tilesets...\n"});
    ScanFolder(chExePath, false);
    // Most players have no folder of their own tilesets, or not yet.
    ScanFolder(playerTilesetFolder, true);
    PrintToConsole(ConsoleStream::Output, {"Done.\n\n"});

    if (CurrentTileset() == -1)
        SetCurrentTileset(0);
    return nTilesets != 0;
}

bool PreferTileset(std::string_view fileName)
{
    const std::string file(fileName);
    char name[kNameSize];
    if (file.empty() || file.find('\0') != std::string::npos || !IsTilesetFileName(file.c_str()) ||
        !TilesetNameOf(file.c_str(), name, sizeof name))
        return false;
    std::lock_guard guard(tilesetLoadLock);  // see SetCurrentTileset
    CopyBounded(chCurrentTS, name);
    return true;
}

void SetCurrentTileset(int32_t index)
{
    // The game thread's tileset load reads the three under this lock.
    std::lock_guard guard(tilesetLoadLock);
    dwCurrentTS = index;
    CopyBounded(chCurrentTS, chTilesets[index]);
    CopyBounded(currentTilesetFolder, tilesetFolders[index]);
}

int32_t CurrentTileset()
{
    std::lock_guard guard(tilesetLoadLock);  // see SetCurrentTileset
    return dwCurrentTS;
}

std::string TilesetFileName(int32_t index)
{
    return std::string(chTilesets[index]) + ".ts";
}
