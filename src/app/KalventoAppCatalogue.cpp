// KalventoApp's side of the tileset catalogue: the scan at start-up, the
// Tileset menu built from it, and the tileset kept between runs. The
// catalogue itself (catalogue/TilesetCatalogue.h) knows no Qt.
#include "app/KalventoApp.h"

#include "settings/SettingsStore.h"
#include "catalogue/TilesetCatalogue.h"
#include "catalogue/TilesetName.h"
#include "game/data.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QMenu>

#include <string_view>

namespace {

// The tileset is kept by its file name: as text where the name's bytes read
// as text and back, else as the bytes themselves.
constexpr char kTilesetKey[] = "Tileset";

}  // namespace

bool KalventoApp::LoadTilesets()
{
    return ScanTilesetFolders();
}

void KalventoApp::RestoreTilesetChoice()
{
    QByteArray file;
    if (const std::optional<QString> text = settings->Text(kTilesetKey))
        file = QFile::encodeName(*text);
    else if (const std::optional<QByteArray> bytes = settings->Bytes(kTilesetKey))
        file = *bytes;
    // None kept, or not a tileset's name: the first listed, as at a first start.
    PreferTileset(std::string_view(file.constData(), size_t(file.size())));
}

void KalventoApp::KeepTilesetChoice(int32_t index)
{
    const QByteArray file = QByteArray::fromStdString(TilesetFileName(index));
    const QString text = QFile::decodeName(file);
    const QVariant value = QFile::encodeName(text) == file ? QVariant(text) : QVariant(file);
    settings->Keep(kTilesetKey, value, "the tileset");
}

QMenu* KalventoApp::GetTilesetsMenu(QWidget* owner)
{
    pTilesetMenu = new QMenu("Tileset", owner);
    auto* group = new QActionGroup(pTilesetMenu);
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
        QAction* item = pTilesetMenu->addAction(label);
        item->setCheckable(true);
        item->setData(k);  // the switch needs the index, not the label
        group->addAction(item);
        if (k == current)
            item->setChecked(true);
    }
    return pTilesetMenu;
}
