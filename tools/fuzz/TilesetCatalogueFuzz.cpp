// Fuzzes the tileset name rule and the catalogue scan. The input is a list of
// file names separated by '/' (the one byte a leaf name cannot hold): each is
// put through IsTilesetFileName and TilesetNameOf into a buffer of exactly
// the capacity it is told, then all of them are created in a fresh folder and
// the catalogue's scan (the game's KalventoApp::LoadTilesets) lists it. The
// console must show every tileset's file name literally, and no stored name
// may pass its 256-byte field.
#include "BoundedString.h"
#include "data.h"
#include "FuzzSupport.h"
#include "Platform.h"
#include "TilesetCatalogue.h"
#include "TilesetName.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kMaxLeaf = 255;  // the file systems' limit of a leaf name
constexpr size_t kMaxNames = 48;  // more than the catalogue's 32

std::vector<std::string> NamesOf(const uint8_t* data, size_t size)
{
    std::vector<std::string> names;
    std::string name;
    for (size_t i = 0; i <= size && names.size() < kMaxNames; ++i) {
        if (i == size || data[i] == '/') {
            names.push_back(name);
            name.clear();
        } else if (data[i] != '\0') {  // a NUL would end the name early
            name += static_cast<char>(data[i]);
        }
    }
    return names;
}

/// The rule on one name, with the capacity taken from the name's length.
void CheckRule(const std::string& leaf)
{
    const bool isTileset = IsTilesetFileName(leaf.c_str());
    const bool expected = leaf.size() >= 4 && leaf.compare(leaf.size() - 3, 3, ".ts") == 0;
    if (isTileset != expected)
        abort();
    if (!isTileset)
        return;

    const size_t stem = leaf.size() - 3;
    for (const size_t cap : {stem, stem + 1, static_cast<size_t>(kNameSize)}) {
        const std::unique_ptr<char[]> name(new char[cap > 0 ? cap : 1]);
        const bool fits = TilesetNameOf(leaf.c_str(), name.get(), cap);
        if (fits != (stem < cap))
            abort();
        if (fits && leaf.compare(0, stem, name.get()) != 0)
            abort();
        if (!fits && cap > 0 && name[0] != '\0')
            abort();
    }
}

/// What the scan must print and store for the folder as it lists itself.
struct Expected {
    std::string console = "Loading Tilesets...\n";
    std::vector<std::string> names;
};

Expected ExpectedScan(const char* folder)
{
    Expected expected;
    ListFolder(folder, [&](const char* leaf) {
        if (expected.names.size() == kMaxTilesets)
            return false;  // once 32 are stored, the next entry ends the scan
        const std::string name = leaf;
        if (name.size() >= 4 && name.ends_with(".ts")) {
            expected.console += "\t" + name + "\n";
            expected.names.push_back(name.substr(0, name.size() - 3));
        }
        return true;
    });
    expected.console += "Done.\n\n";
    return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzFolder folder;
    static ConsoleCapture console;

    const std::vector<std::string> leaves = NamesOf(data, size);
    for (const std::string& leaf : leaves)
        CheckRule(leaf);

    // --- A folder holding exactly those names ---
    folder.Empty();
    for (const std::string& leaf : leaves) {
        if (leaf.empty() || leaf.size() > kMaxLeaf || leaf == "." || leaf == "..")
            continue;
        const int file = open((folder.Path() + leaf).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        if (file < 0)
            abort();
        close(file);
    }

    // --- The scan, as at start-up ---
    if (!CopyBounded(chExePath, folder.Path().c_str()))
        abort();
    chCurrentTS[0] = '\0';
    const Expected expected = ExpectedScan(chExePath);
    console.Take();
    const bool found = ScanTilesetFolders();
    const std::string printed = console.Take();

    if (printed != expected.console || found != !expected.names.empty())
        abort();
    if (nTilesets != static_cast<int32_t>(expected.names.size()))
        abort();
    for (int k = 0; k < kMaxTilesets; ++k) {
        if (memchr(chTilesets[k], '\0', kNameSize) == nullptr)
            abort();  // the field must hold its NUL
        const std::string stored = chTilesets[k];
        if (stored != (k < nTilesets ? expected.names[static_cast<size_t>(k)] : std::string()))
            abort();
    }
    if (dwCurrentTS != 0 || strcmp(chCurrentTS, chTilesets[0]) != 0)
        abort();
    return 0;
}
