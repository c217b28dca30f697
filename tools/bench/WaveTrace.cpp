// WaveTrace::Record: the game model does the physics; this only copies the
// two displacements of each tile out after every update.
#include "WaveTrace.h"

#include "data.h"
#include "KalventoGame.h"

#include <mutex>

WaveTrace WaveTrace::Record(const BoardMode& mode, int frames, float seconds)
{
    WaveTrace trace;
    trace.frameCount = frames;
    trace.valuesPerFrame = 2 * mode.columns * mode.rows;
    trace.values.reserve(static_cast<size_t>(frames) * trace.valuesPerFrame);

    // This object and the shared tiles drive one board, so the lock is held from the deal to the
    // last copy.
    KalventoGame game;
    std::lock_guard board(boardLock);
    bWaves = true;
    nTilesX = mode.columns;
    nTilesY = mode.rows;
    game.InitGame();
    for (int frame = 0; frame < frames; ++frame) {
        game.UpdateState(seconds);
        // The kick follows the update and comes before the copy. On an 8x8 board, frame 10 kicks
        // column 3, row 5.
        if (frame % kFramesPerKick == 0) {
            const Kick kick = KickAt(frame, mode);
            game.Perturb(kick.column, kick.row, kKickForce);
        }
        for (int r = 0; r < mode.rows; ++r)
            for (int c = 0; c < mode.columns; ++c) {
                trace.values.push_back(tiles[r][c].xWave);
                trace.values.push_back(tiles[r][c].yWave);
            }
    }
    bWaves = false;
    return trace;
}

const float* WaveTrace::Frame(int frame) const
{
    // With 600 frames recorded, frame 605 gives record 5. The pointer leads into the trace's own
    // values, so it holds until the trace is reassigned or destroyed.
    return &values[static_cast<size_t>(frame % frameCount) * valuesPerFrame];
}
