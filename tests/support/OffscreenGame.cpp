// The off-screen game: context, pictures, folder and tileset helpers.
#include "OffscreenGame.h"

#include "BoundedString.h"
#include "data.h"
#include "EglGLSurface.h"
#include "PictureFile.h"
#include "Platform.h"
#include "TestPictures.h"

#include <cstdlib>
#include <fstream>
#include <mutex>

// Builds a game and a view on an off-screen surface and points the shared globals at the temporary
// folder and the known pictures. The picture pointers refer to vectors of the fixture, so TearDown
// resets the shared state while these still live. The other helpers need a completed SetUp.
void OffscreenGame::SetUp()
{
    ResetSharedState();
    std::unique_ptr<EglGLSurface> surface = EglGLSurface::Create(kWidth, kHeight);
    if (!surface)
        GTEST_SKIP() << "no EGL context on this machine";

    temp.emplace();
    folder = temp->Folder();
    ASSERT_TRUE(CopyBounded(chExePath, temp->Path().c_str()));

    tileBack = KnownTileBack();
    background = KnownBackground();
    pTileTexture = tileBack.data();
    pBackTexture = background.data();

    game = std::make_unique<KalventoGame>();
    view = std::make_unique<KalventoView>(std::move(surface), kWidth, kHeight, *game);
    view->AllocTextureNames();
}

void OffscreenGame::TearDown()
{
    // The view was given a reference to the game, so it goes first. After a skipped SetUp these
    // members are empty and resetting them does nothing.
    view.reset();
    game.reset();
    ResetSharedState();
    temp.reset();
}

void OffscreenGame::WriteFile(const std::string& leaf, size_t size) const
{
    std::vector<char> bytes(size);
    // Bytes run through 251 different values before repeating: 0, 7, 14 and so on, with 1 at index
    // 36.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 % 251);
    std::ofstream(folder / leaf, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
}

void OffscreenGame::WriteTileset(const std::string& name, const std::vector<uint8_t>& sheet, uint8_t headerByte,
                                 size_t extra) const
{
    ASSERT_TRUE(WriteTilesetFile((folder / (name + ".ts")).string(), sheet, headerByte, extra));
}

void OffscreenGame::SelectTileset(const std::string& name)
{
    // Released on return, so LoadTileset no longer holds it when the view starts loading.
    std::lock_guard guard(tilesetLoadLock);
    ASSERT_TRUE(CopyBounded(chCurrentTS, name.c_str()));
}

void OffscreenGame::LoadTileset(const std::string& name)
{
    SelectTileset(name);
    testing::internal::CaptureStdout();  // the load prints its path
    view->LoadTilesetTexture();
    FlushConsole();  // the console writes on its own thread
    testing::internal::GetCapturedStdout();
}

void OffscreenGame::NewGame(int columns, int rows)
{
    // Held over both sizes and the deal, so that no other holder of the lock sees new sizes with
    // the old board.
    std::lock_guard hold(boardLock);
    nTilesX = columns;
    nTilesY = rows;
    game->InitGame();
}
