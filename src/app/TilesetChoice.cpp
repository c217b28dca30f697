// The tileset choice kept in the settings.
#include "TilesetChoice.h"

#include "SettingsStore.h"
#include "TilesetCatalogue.h"

#include <QFile>

#include <string_view>

namespace {

// The tileset is kept by its file name: as text where the name's bytes read
// as text and back, else as the bytes themselves.
constexpr char kTilesetKey[] = "Tileset";

}  // namespace

void RestoreTilesetChoice(const SettingsStore& settings)
{
    QByteArray file;
    if (const std::optional<QString> text = settings.Text(kTilesetKey))
        file = QFile::encodeName(*text);
    else if (const std::optional<QByteArray> bytes = settings.Bytes(kTilesetKey))
        file = *bytes;
    PreferTileset(std::string_view(file.constData(), size_t(file.size())));
}

void KeepTilesetChoice(SettingsStore& settings, int32_t index)
{
    const QByteArray file = QByteArray::fromStdString(TilesetFileName(index));
    const QString text = QFile::decodeName(file);
    const QVariant value = QFile::encodeName(text) == file ? QVariant(text) : QVariant(file);
    settings.Keep(kTilesetKey, value, "the tileset");
}
