// kalvento-microbench: the game's hot spots one at a time under Google
// Benchmark: the per-frame update of each board with the wave field moving,
// a kick, a pick on the 8x8 board, the tileset load with its conversion, and
// one GL lock round trip on each backend (a frame makes two: RenderFrame and
// SwapBuffers). The GL cases run off screen on EGL; with DISPLAY set the
// lock round trip is also timed on the Qt window backend.
#include "BenchPictures.h"
#include "GameSource.h"

#include "data.h"
#include "EglGLSurface.h"
#include "GLView.h"
#include "KalventoGame.h"
#include "KalventoView.h"
#include "PictureFile.h"
#include "QtGLSurface.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace {

constexpr float kFrameSeconds = 1.0f / 200;  // an update at the game's usual rate
constexpr int kUpdatesPerKick = 10;

// A fresh deal of columns by rows with Wavy Surface on and one kick given.
void DealWavyBoard(KalventoGame& game, int columns, int rows)
{
    std::lock_guard board(boardLock);
    bWaves = true;
    nTilesX = columns;
    nTilesY = rows;
    game.InitGame();
    game.Perturb(columns / 2, rows / 2, 1.5f);
}

// UpdateState alone, as the loop calls it once per frame; a kick every ten
// updates keeps the field moving so the step never idles at zero. boardLock
// is held once around the whole run, so no lock is timed.
void BM_UpdateState(benchmark::State& state)
{
    const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
    KalventoGame game;
    DealWavyBoard(game, columns, rows);
    std::lock_guard board(boardLock);
    int update = 0;
    for (auto _ : state) {
        game.UpdateState(kFrameSeconds);
        if (++update % kUpdatesPerKick == 0)
            game.Perturb(update % columns, (update / columns) % rows, 1.5f);
        benchmark::ClobberMemory();
    }
    bWaves = false;
}
BENCHMARK(BM_UpdateState)->Args({5, 4})->Args({6, 6})->Args({8, 8});

// The same with boardLock taken around it, as KalventoGame::Run does.
void BM_UpdateStateLocked(benchmark::State& state)
{
    KalventoGame game;
    DealWavyBoard(game, 8, 8);
    int update = 0;
    for (auto _ : state) {
        std::lock_guard board(boardLock);
        game.UpdateState(kFrameSeconds);
        if (++update % kUpdatesPerKick == 0)
            game.Perturb(update % 8, (update / 8) % 8, 1.5f);
    }
    bWaves = false;
}
BENCHMARK(BM_UpdateStateLocked);

void BM_Perturb(benchmark::State& state)
{
    KalventoGame game;
    DealWavyBoard(game, 8, 8);
    std::lock_guard board(boardLock);  // once: no lock is timed
    for (auto _ : state) {
        game.Perturb(3, 4, 1.5f);
        benchmark::ClobberMemory();
    }
    bWaves = false;
}
BENCHMARK(BM_Perturb);

// Everything the GL cases need: pictures on disk and a view on EGL.
struct GLFixture {
    BenchPictures pictures{KALVENTO_BENCH_GAME_DIR};
    std::unique_ptr<GameSource> game;

    GLFixture()
    {
        if (std::unique_ptr<EglGLSurface> surface = EglGLSurface::Create(265, 245))
            game = std::make_unique<GameSource>(std::move(surface), pictures);
    }
};

GLFixture& SharedGL()
{
    static GLFixture fixture;  // one context for the whole run
    return fixture;
}

// A whole PickTile at the view's centre of the 8x8 board: lock, selection
// pass over 64 tiles, unlock.
void BM_PickTile(benchmark::State& state)
{
    GLFixture& gl = SharedGL();
    if (!gl.game) {
        state.SkipWithError("no EGL context");
        return;
    }
    gl.game->Prepare({8, 8, false, false});
    int column = -1, row = -1;
    for (auto _ : state)
        benchmark::DoNotOptimize(gl.game->View().PickTile(132, 122, column, row));
}
BENCHMARK(BM_PickTile)->Unit(benchmark::kMicrosecond);

void BM_ConvertTilesetSheet(benchmark::State& state)
{
    std::vector<uint8_t> grey(kTilesetGreyBytes), rgba(kTilesetRgbaBytes);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = static_cast<uint8_t>(i * 7);
    for (auto _ : state) {
        ConvertTilesetSheet(grey.data(), rgba.data());
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(grey.size()));
}
BENCHMARK(BM_ConvertTilesetSheet)->Unit(benchmark::kMicrosecond);

// The loader prints the path on every call; keep that off the report.
class QuietStdout {
public:
    QuietStdout()
    {
        fflush(stdout);
        saved = dup(STDOUT_FILENO);
        if (FILE* null = freopen("/dev/null", "w", stdout); !null)
            fprintf(stderr, "cannot silence stdout\n");
    }
    ~QuietStdout()
    {
        fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }

private:
    int saved = -1;
};

// LoadTilesetTexture from its file: read, convert, upload under the GL lock.
void BM_LoadTilesetTexture(benchmark::State& state)
{
    GLFixture& gl = SharedGL();
    if (!gl.game) {
        state.SkipWithError("no EGL context");
        return;
    }
    QuietStdout quiet;
    for (auto _ : state)
        gl.game->View().LoadTilesetTexture();
}
BENCHMARK(BM_LoadTilesetTexture)->Unit(benchmark::kMicrosecond);

// LockGL + UnlockGL with nothing drawn: what each of the frame's two lock
// round trips costs beyond the GL calls (make current, release, the ticket).
void LockRoundTrip(benchmark::State& state, std::unique_ptr<GLSurface> surface)
{
    if (!surface) {
        state.SkipWithError("no context on this backend");
        return;
    }
    GLView view(std::move(surface));
    for (auto _ : state) {
        view.LockGL();
        view.UnlockGL();
    }
}

void BM_LockRoundTripEgl(benchmark::State& state)
{
    LockRoundTrip(state, EglGLSurface::Create(265, 245));
}
BENCHMARK(BM_LockRoundTripEgl)->Unit(benchmark::kMicrosecond);

void BM_LockRoundTripQt(benchmark::State& state)
{
    if (!QGuiApplication::instance()) {
        state.SkipWithError("needs DISPLAY");
        return;
    }
    // Shown and exposed, as in the game: the drawable is then a real window.
    std::unique_ptr<QtGLSurface> surface = QtGLSurface::Create(265, 245);
    if (surface) {
        surface->Window()->show();
        for (int tries = 0; tries < 100 && !surface->Window()->isExposed(); ++tries)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    LockRoundTrip(state, std::move(surface));
}
BENCHMARK(BM_LockRoundTripQt)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // The Qt backend needs an application object, and that needs a display.
    std::unique_ptr<QGuiApplication> application;
    if (getenv("DISPLAY"))
        application = std::make_unique<QGuiApplication>(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
