// Fuzzes the tileset load as a whole (KalventoView::LoadTilesetTexture on a
// real off-screen GL context): the input picks the length of the game's
// folder, the tileset's name and the file's content. A path that fits must
// print itself literally and upload exactly the converted sheet; one that
// does not fit must raise the tileset alert and a quit request, nothing more.
//
// Input: one byte for the folder's length, the name up to the first NUL (any
// bytes but '/'), then the content of the tileset file.
#include "AlertRecorder.h"
#include "BoundedString.h"
#include "EglGLSurface.h"
#include "FuzzSupport.h"
#include "KalventoGame.h"
#include "KalventoView.h"
#include "PictureFile.h"
#include "TextureReadBack.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kMaxName = kNameSize - 1 - 3;  // the catalogue's longest name, without ".ts"

struct Loader {
    FuzzFolder folder;
    ConsoleCapture console;
    KalventoGame game;
    std::unique_ptr<KalventoView> view;
    AlertRecorder recorder;

    Loader()
    {
        std::unique_ptr<EglGLSurface> surface = EglGLSurface::Create(64, 64);
        if (!surface)
            abort();  // no GL, nothing to fuzz
        view = std::make_unique<KalventoView>(std::move(surface), 64, 64, game);
        view->AllocTextureNames();
    }

    /// A folder inside ours whose path, with its '/', is `length` long.
    std::string FolderOfLength(size_t length) const
    {
        const std::string path = folder.Path() + std::string(length - folder.Path().size() - 1, 'p') + "/";
        mkdir(path.c_str(), 0700);  // kept for the next input of that length
        return path;
    }
};

std::vector<uint8_t> ExpectedAtlas(const uint8_t* content, size_t size)
{
    std::vector<uint8_t> grey(kTilesetGreyBytes, 0);
    if (size > kPictureHeaderBytes)
        memcpy(grey.data(), content + kPictureHeaderBytes, std::min(size - kPictureHeaderBytes, grey.size()));
    std::vector<uint8_t> rgba(kTilesetRgbaBytes);
    ConvertTilesetSheet(grey.data(), rgba.data());
    return rgba;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Loader loader;
    if (size == 0)
        return 0;

    // --- The folder, the name and the content the input asks for ---
    const size_t shortest = loader.folder.Path().size() + 2;  // one more character and a '/'
    const size_t folderLength = shortest + data[0] % (kNameSize - shortest);
    const std::string folder = loader.FolderOfLength(folderLength);
    const uint8_t* rest = data + 1;
    const size_t restSize = size - 1;
    const uint8_t* nul = static_cast<const uint8_t*>(memchr(rest, 0, restSize));
    const size_t nameSize = nul ? static_cast<size_t>(nul - rest) : restSize;
    std::string name(reinterpret_cast<const char*>(rest), std::min(nameSize, kMaxName));
    std::replace(name.begin(), name.end(), '/', '_');  // a leaf name holds no '/'
    if (name.empty())
        name = "x";
    const uint8_t* content = nul ? nul + 1 : rest + restSize;
    const size_t contentSize = static_cast<size_t>(data + size - content);

    const std::string leaf = name + ".ts";
    const std::string path = folder + leaf;
    FuzzFolder::WriteFile(path, content, contentSize);
    if (!CopyBounded(chExePath, folder.c_str()) || !CopyBounded(chCurrentTS, name.c_str()))
        abort();

    // --- The load ---
    loader.recorder.alerts.clear();
    loader.recorder.quitRequests = 0;
    loader.console.Take();
    loader.view->LoadTilesetTexture();
    const std::string printed = loader.console.Take();
    unlink(path.c_str());

    if (path.size() < kNameSize) {
        if (!loader.recorder.alerts.empty() || loader.recorder.quitRequests != 0 || printed != path + "\n")
            abort();
        if (ReadTilesetTexture(*loader.view) != ExpectedAtlas(content, contentSize))
            abort();
    } else {
        const RecordedAlert tilesetAlert{"Error", "Could not open current tileset.", "Oh crap..."};
        if (loader.recorder.alerts != std::vector<RecordedAlert>{tilesetAlert} || loader.recorder.quitRequests != 1 ||
            !printed.empty())
            abort();
    }
    return 0;
}
