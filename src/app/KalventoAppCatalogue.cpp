// KalventoApp's tileset catalogue: the executable's folder and the player's
// own, the list of tilesets found there with its console lines, the Tileset
// menu, and the tileset kept between runs. The list is built once before any
// other thread exists and never changes.
#include "app/KalventoApp.h"

#include "app/SettingsStore.h"
#include "app/TilesetName.h"
#include "game/data.h"
#include "platform/BoundedString.h"
#include "platform/Platform.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QMenu>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>

namespace {

// The tileset is kept by its file name: as text where the name's bytes read
// as text and back, else as the bytes themselves.
constexpr char kTilesetKey[] = "Tileset";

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
        KalventoApp::SetCurrentTileset(nTilesets);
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

void KalventoApp::SetCurrentTileset(int32_t index)
{
    // The game thread's tileset load reads the pair under this lock.
    std::lock_guard guard(tilesetLoadLock);
    dwCurrentTS = index;
    CopyBounded(chCurrentTS, chTilesets[index]);
    CopyBounded(currentTilesetFolder, tilesetFolders[index]);
}

void KalventoApp::RestoreTilesetChoice()
{
    QByteArray file;
    if (const std::optional<QString> text = settings->Text(kTilesetKey))
        file = QFile::encodeName(*text);
    else if (const std::optional<QByteArray> bytes = settings->Bytes(kTilesetKey))
        file = *bytes;
    char name[kNameSize];
    if (file.isEmpty() || file.contains('\0') || !IsTilesetFileName(file.constData()) ||
        !TilesetNameOf(file.constData(), name, sizeof name))
        return;  // none kept, or not a tileset's name: the first listed, as at a first start
    std::lock_guard guard(tilesetLoadLock);  // see SetCurrentTileset
    CopyBounded(chCurrentTS, name);
}

void KalventoApp::KeepTilesetChoice(int32_t index)
{
    const QByteArray file = QByteArray(chTilesets[index]) + ".ts";
    const QString text = QFile::decodeName(file);
    const QVariant value = QFile::encodeName(text) == file ? QVariant(text) : QVariant(file);
    settings->Keep(kTilesetKey, value, "the tileset");
}

void KalventoApp::FindExecutableFolder()
{
    if (!ExecutableFolder(chExePath, sizeof chExePath)) {
        // Left empty: no file is looked for, so start-up fails as with no
        // tilesets instead of reading from the working folder.
        PrintToConsole(ConsoleStream::Errors, {"Kalvento: the folder of the executable could not be found, or its "
                                               "path is longer than 255 characters.\n"});
    }
}

void KalventoApp::FindPlayerTilesetFolder()
{
    if (!PlayerTilesetFolder(playerTilesetFolder, sizeof playerTilesetFolder)) {
        PrintToConsole(ConsoleStream::Errors, {"Kalvento: no folder for tilesets of your own: the home folder is "
                                               "unknown, or the folder's path is longer than 255 characters.\n"});
    }
}

bool KalventoApp::LoadTilesets()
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

    bool unset;
    {
        std::lock_guard guard(tilesetLoadLock);  // see SetCurrentTileset
        unset = dwCurrentTS == -1;
    }
    if (unset)
        SetCurrentTileset(0);
    return nTilesets != 0;
}

QMenu* KalventoApp::GetTilesetsMenu(QWidget* owner)
{
    pTilesetMenu = new QMenu("Tileset", owner);
    auto* group = new QActionGroup(pTilesetMenu);
    group->setExclusive(true);

    int32_t current;
    {
        std::lock_guard guard(tilesetLoadLock);  // see SetCurrentTileset
        current = dwCurrentTS;
    }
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
