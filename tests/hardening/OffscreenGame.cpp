// The off-screen game of the hardening tests, and the two memory gauges.
#include "OffscreenGame.h"

#include "picture/PictureFile.h"
#include "platform/BoundedString.h"
#include "platform/EglGLSurface.h"
#include "platform/Platform.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer runtime replaces malloc and counts for itself (GCC ships no
// header for its allocator interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define KALVENTO_SANITIZER_HEAP 1
#endif

// When there is no EGL context, the skip returns before anything else is set, so TearDown, which
// still runs, finds null pointers and an empty folder path.
void OffscreenGame::SetUp()
{
    std::unique_ptr<EglGLSurface> surface = EglGLSurface::Create(kWidth, kHeight);
    if (!surface)
        GTEST_SKIP() << "no EGL context on this machine";

    // mkdtemp overwrites the six X's in place, so the string holds the real folder name
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "kalvento-hardening-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    ASSERT_TRUE(CopyBounded(chExePath, (folder.string() + "/").c_str()));

    tileBack.assign(kTileBackBytes, 0x80);
    background.assign(kBackgroundBytes, 0x40);
    // The globals only borrow the vectors' storage. TearDown therefore just nulls them, while
    // pTileset is released with delete[].
    pTileTexture = tileBack.data();
    pBackTexture = background.data();
    // Both handlers capture this fixture, so they must be removed before it is destroyed.
    SetAlertHandler([this](const char* title, const char* text, const char* button) {
        alerts.push_back(std::string(title) + " | " + text + " | " + button);
    });
    SetQuitHandler([this] { ++quitRequests; });

    game = std::make_unique<KalventoGame>();
    view = std::make_unique<KalventoView>(std::move(surface), kWidth, kHeight, *game);
    view->AllocTextureNames();
}

void OffscreenGame::TearDown()
{
    // The view was built on a reference to the game, so it goes first.
    view.reset();
    game.reset();
    SetAlertHandler(nullptr);
    SetQuitHandler(nullptr);
    delete[] pTileset;
    pTileset = nullptr;
    pTileTexture = nullptr;
    pBackTexture = nullptr;
    if (!folder.empty())
        std::filesystem::remove_all(folder);
}

void OffscreenGame::WriteFile(const std::string& leaf, size_t size) const
{
    std::vector<char> bytes(size);
    // Values run from 0 to 250 and repeat every 251 bytes: index 35 gives 245, index 36 wraps to
    // 1.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 % 251);
    std::ofstream(folder / leaf, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
}

void OffscreenGame::LoadTileset(const std::string& name)
{
    {
        std::lock_guard guard(tilesetLoadLock);
        ASSERT_TRUE(CopyBounded(chCurrentTS, name.c_str()));
    }
    testing::internal::CaptureStdout();  // the load prints its path
    view->LoadTilesetTexture();
    // Output still queued when the capture ends would land on the real stdout.
    FlushConsole();  // the console writes on its own thread
    testing::internal::GetCapturedStdout();
}

void OffscreenGame::NewGame(int columns, int rows)
{
    // Held across both sizes and the deal, so another holder of the lock can't see new dimensions
    // with the old board.
    std::lock_guard hold(boardLock);
    nTilesX = columns;
    nTilesY = rows;
    game->InitGame();
}

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    // Stays -1 if the file can't be read or has no VmRSS line.
    long value = -1;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            break;
        }
        // Drops the rest of the line, so the next read starts at a key.
        status.ignore(4096, '\n');
    }
    return value;
}

size_t HeapBytesInUse()
{
#ifdef KALVENTO_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // uordblks leaves out blocks that malloc maps separately, as it does for large buffers; hblkhd
    // adds them.
    return info.uordblks + info.hblkhd;
#endif
}

bool ResidentSizeIsMeaningful()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#else
    return true;
#endif
}
