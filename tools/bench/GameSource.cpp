// GameSource: drives KalventoGame and KalventoView the way KalventoGame::Run
// does, but for a fixed number of frames instead of until bStop.
#include "GameSource.h"

#include "BenchPictures.h"
#include "BoundedString.h"
#include "data.h"
#include "GLSurface.h"
#include "KalventoGame.h"
#include "KalventoView.h"
#include "Platform.h"
#include "WaveTrace.h"

#include <mutex>

GameSource::GameSource(std::unique_ptr<GLSurface> surface, const BenchPictures& pictures)
{
    width = surface->PixelWidth();
    height = surface->PixelHeight();
    // The view keeps these for every display set-up; they live in `pictures`.
    pTileTexture = const_cast<uint8_t*>(pictures.tileBack.data());
    pBackTexture = const_cast<uint8_t*>(pictures.background.data());
    CopyBounded(chExePath, pictures.tilesetFolder.c_str());
    CopyBounded(chCurrentTS, pictures.tilesetName.c_str());

    game = std::make_unique<KalventoGame>();
    view = std::make_unique<KalventoView>(std::move(surface), width, height, *game);
    view->AllocTextureNames();
    view->LoadTilesetTexture();
}

GameSource::~GameSource()
{
    view.reset();  // before the game it refers to
    pTileTexture = nullptr;
    pBackTexture = nullptr;
}

void GameSource::Prepare(const BoardMode& newMode)
{
    mode = newMode;
    bSpotlight = mode.spotlight;
    bWaves = mode.waves;
    {
        std::lock_guard board(boardLock);
        nTilesX = mode.columns;
        nTilesY = mode.rows;
        game->InitGame();
    }
    view->InitDisplay(width, height);
    xMousePos = 0.5f * width;
    yMousePos = 0.5f * height;
}

void GameSource::Begin()
{
    lastUpdate = real_time_clock_usecs();
}

void GameSource::DrawFrame(int frame)
{
    view->RenderFrame();
    view->SwapBuffers();
    Update(frame);
}

void GameSource::Update(int frame)
{
    const int64_t now = real_time_clock_usecs();
    std::lock_guard board(boardLock);
    game->UpdateState(static_cast<float>((now - lastUpdate) / 1000000.0));
    lastUpdate = now;
    if (mode.waves && frame % kFramesPerKick == 0) {
        const Kick kick = KickAt(frame, mode);
        game->Perturb(kick.column, kick.row, kKickForce);
    }
}
