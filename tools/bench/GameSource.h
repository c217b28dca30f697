// Times the game's own path, as its loop runs it: KalventoView::RenderFrame,
// KalventoView::SwapBuffers, then KalventoGame::UpdateState with the real
// time since the last update, under boardLock. With waves on, a Perturb kick
// every few frames keeps the field moving.
#pragma once

#include "FrameSource.h"

#include <cstdint>
#include <memory>

class BenchPictures;
class GLSurface;
class KalventoGame;
class KalventoView;

class GameSource : public FrameSource {
public:
    /// Builds the view on `surface` and does the loop's start-up (texture
    /// names, tileset, display). The pictures must outlive the source.
    /// Uses the game's shared state: one GameSource at a time.
    GameSource(std::unique_ptr<GLSurface> surface, const BenchPictures& pictures);
    ~GameSource() override;

    /// What a new-game command does: sets the size and options, deals, and
    /// sets up the display again; the pointer goes to the view's centre.
    void Prepare(const BoardMode& mode) override;
    void Begin() override;
    void DrawFrame(int frame) override;

    /// One update of the game's state as the loop makes it. Any thread,
    /// but only one at a time.
    void Update(int frame);

    KalventoView& View() { return *view; }
    KalventoGame& Game() { return *game; }

private:
    std::unique_ptr<KalventoGame> game;
    std::unique_ptr<KalventoView> view;
    BoardMode mode;
    int width = 0;
    int height = 0;
    int64_t lastUpdate = 0;  // microseconds
};
