// The Tileset menu: one exclusive, checkable item per tileset of the
// catalogue, the current one checked, each item carrying its tileset's index.
// It is built and read back here, so what an item carries is known in one
// place.
#pragma once

#include <cstdint>
#include <optional>

class QMenu;
class QWidget;

/// GUI thread, after the catalogue's scan. A new "Tileset" menu owned by
/// `owner`, its items in catalogue order, the current tileset's checked.
QMenu* NewTilesetMenu(QWidget* owner);

/// GUI thread. The index in chTilesets (0..nTilesets-1) of the checked item
/// of `menu`, a menu made by NewTilesetMenu; none when no item is checked or
/// it carries no such index.
std::optional<int32_t> CheckedTileset(const QMenu& menu);
