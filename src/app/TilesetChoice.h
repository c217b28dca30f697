// The tileset kept between runs, by its file name: put back before the
// catalogue's scan, so the scan makes it current if it is still there, and
// kept again at each switch.
#pragma once

#include <cstdint>

class SettingsStore;

/// GUI thread, before the scan. Names the tileset kept in `settings` as the
/// one to make current; a choice that is no tileset's file name is ignored,
/// so the first one listed is current, as at a first start.
void RestoreTilesetChoice(const SettingsStore& settings);

/// GUI thread. Keeps tileset `index` (0..nTilesets-1) in `settings` as the
/// choice for the next run.
void KeepTilesetChoice(SettingsStore& settings, int32_t index);
