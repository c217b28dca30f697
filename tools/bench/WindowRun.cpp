// RunInWindows: two 265x245 windows side by side; each is shown and its
// events processed until it is exposed, since a swap before that shows
// nothing and returns at once.
#include "WindowRun.h"

#include "BenchPictures.h"
#include "FloorSource.h"
#include "GameSource.h"
#include "ModeRunner.h"
#include "ReferenceSource.h"

#include "QtGLSurface.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>

#include <cstdio>

namespace {

constexpr int kExposeTimeoutMs = 5000;

bool ShowAndWait(QtGLSurface& surface, int x)
{
    QWindow* window = surface.Window();
    window->setPosition(x, 0);
    window->show();
    QElapsedTimer timer;
    timer.start();
    while (!window->isExposed() && timer.elapsed() < kExposeTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    return window->isExposed();
}

}  // namespace

bool RunInWindows(int& argc, char** argv, const std::vector<BoardMode>& modes, int warmup, int frames, int repetitions,
                  const BenchPictures& pictures, BenchReport& report)
{
    QGuiApplication application(argc, argv);
    std::unique_ptr<QtGLSurface> plain = QtGLSurface::Create(kBenchViewWidth, kBenchViewHeight);
    std::unique_ptr<QtGLSurface> forGame = QtGLSurface::Create(kBenchViewWidth, kBenchViewHeight);
    if (!plain || !forGame || !ShowAndWait(*plain, 0) || !ShowAndWait(*forGame, kBenchViewWidth + 20)) {
        fprintf(stderr, "kalvento-bench: no exposed Qt GL window\n");
        return false;
    }
    {
        FloorSource floor(*plain);
        ReferenceSource reference(*plain, pictures.ForReference());
        GameSource game(std::move(forGame), pictures);
        for (const BoardMode& mode : modes) {
            report.rates.push_back(MeasureMode("window", mode, floor, reference, game, warmup, frames, repetitions));
            QCoreApplication::processEvents();  // keep the windows answering the server
        }
    }
    plain.reset();  // before the application goes
    return true;
}
