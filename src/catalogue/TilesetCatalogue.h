// The tileset catalogue: the game's folder and the player's own, the
// tilesets found there with the console lines of the scan, and which one is
// current. It works on the shared state of game/data.h (chExePath,
// playerTilesetFolder, chTilesets, tilesetFolders, nTilesets, dwCurrentTS,
// chCurrentTS, currentTilesetFolder) and knows no Qt: the application's
// Tileset menu and its kept choice are built on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// GUI thread, before any other thread exists. Finds the executable's folder
/// (chExePath) and the player's own tileset folder (playerTilesetFolder),
/// each ending in '/'. One that cannot be found, or whose path is longer
/// than 255 characters, is left empty, with a line on standard error.
void FindTilesetFolders();

/// GUI thread, before any other thread exists. Lists the tilesets in
/// chExePath, then those in playerTilesetFolder (when set and present), into
/// chTilesets, tilesetFolders and nTilesets: at most 32 in all, each folder
/// in its listing order. A name already listed from the game's folder is
/// skipped in the player's, with a line on standard error. Prints the list,
/// and makes the first one current unless chCurrentTS names one of them.
/// Returns true when at least one was found.
bool ScanTilesetFolders();

/// GUI thread, before ScanTilesetFolders. Names the tileset of the file
/// `fileName` (a leaf name) in chCurrentTS, so that the scan makes it
/// current if it is still there. Returns false, changing nothing, when
/// `fileName` is not a tileset's file name or its name does not fit.
bool PreferTileset(std::string_view fileName);

/// GUI thread. Makes tileset `index` (0..kMaxTilesets-1) current:
/// dwCurrentTS, chCurrentTS and currentTilesetFolder, together under
/// tilesetLoadLock.
void SetCurrentTileset(int32_t index);

/// Any thread. The index of the current tileset, read under tilesetLoadLock.
int32_t CurrentTileset();

/// Any thread once the scan is done. The file name of tileset `index`
/// (0..nTilesets-1): its name followed by ".ts".
std::string TilesetFileName(int32_t index);
