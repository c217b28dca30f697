// The Tileset menu, built from the catalogue and read back at a switch.
#include "TilesetMenu.h"

#include "data.h"
#include "TilesetCatalogue.h"
#include "TilesetName.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

QMenu* NewTilesetMenu(QWidget* owner)
{
    auto* menu = new QMenu("Tileset", owner);
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);

    const int32_t current = CurrentTileset();
    for (int32_t k = 0; k < nTilesets; ++k) {
        // '&' would mark a mnemonic; doubled, Qt shows the name as it is. A
        // tab would start the shortcut column and a line feed a second line,
        // so both show as blanks.
        QString label = QString::fromStdString(TilesetLabel(chTilesets[k]));
        label.replace('&', "&&");
        label.replace('\t', ' ');
        label.replace('\n', ' ');
        QAction* item = menu->addAction(label);
        item->setCheckable(true);
        item->setData(k);  // the switch needs the index, not the label
        group->addAction(item);
        if (k == current)
            item->setChecked(true);
    }
    return menu;
}

std::optional<int32_t> CheckedTileset(const QMenu& menu)
{
    const QAction* picked = nullptr;
    for (const QAction* item : menu.actions())
        if (item->isChecked())
            picked = item;
    if (!picked)
        return std::nullopt;

    bool isIndex = false;
    const int32_t index = picked->data().toInt(&isIndex);
    if (!isIndex || index < 0 || index >= nTilesets)
        return std::nullopt;
    return index;
}
