// KalventoApp's side of the tileset catalogue: the scan at start-up and the
// Tileset menu the window asks for. Both are the catalogue's own
// (catalogue/TilesetCatalogue.h, win/TilesetMenu.h); the application keeps
// the menu it handed out.
#include "KalventoApp.h"

#include "TilesetCatalogue.h"
#include "TilesetMenu.h"

#include <QMenu>

bool KalventoApp::LoadTilesets()
{
    return ScanTilesetFolders();
}

QMenu* KalventoApp::GetTilesetsMenu(QWidget* owner)
{
    pTilesetMenu = NewTilesetMenu(owner);
    return pTilesetMenu;
}
