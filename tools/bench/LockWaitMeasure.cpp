// Measures how long a GUI-like thread waits for the GL lock while a render
// thread draws frames back to back, with the fair ticket lock and, for
// comparison, with std::mutex. Run by hand; prints one line per lock:
//   kalvento-lock-wait [seconds per lock, default 5]
#include "EglGLSurface.h"
#include "FairLock.h"
#include "Platform.h"

#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 265;  // the view's first size
constexpr int kHeight = 245;
constexpr int64_t kFrameUsecs = 3000;
constexpr int64_t kPickEveryUsecs = 50000;

// One frame's worth of fill work: `layers` blended quads over the whole view.
void DrawFrame(int layers)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_QUADS);
    for (int i = 0; i < layers; ++i) {
        glColor4f(0.3f, 0.5f, float(i % 7) / 7, 0.1f);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
    }
    glEnd();
    glFinish();  // llvmpipe does the work here, inside the lock, as a real frame does
}

int64_t MeanFrameUsecs(int layers)
{
    const int64_t start = real_time_clock_usecs();
    for (int i = 0; i < 10; ++i)
        DrawFrame(layers);
    return std::max<int64_t>(1, (real_time_clock_usecs() - start) / 10);
}

// Finds how many layers make a frame of about kFrameUsecs.
int CalibrateLayers(EglGLSurface& surface)
{
    surface.MakeCurrent();
    for (int i = 0; i < 20; ++i)
        DrawFrame(8);  // the first frames also compile llvmpipe's shaders
    int layers = 8;
    while (MeanFrameUsecs(layers) < kFrameUsecs / 2 && layers < (1 << 20))
        layers *= 2;
    for (int step = 0; step < 3; ++step)  // the cost is close to linear in layers
        layers = std::max<int>(1, int(int64_t(layers) * kFrameUsecs / MeanFrameUsecs(layers)));
    surface.DoneCurrent();
    return layers;
}

struct Result {
    std::vector<int64_t> waits;  // microseconds
    int64_t frames = 0;
    int64_t frameUsecs = 0;  // mean time the render thread held the lock per frame
};

template <typename Lock>
Result Measure(EglGLSurface& surface, int layers, int seconds)
{
    Lock lock;
    std::atomic<bool> stop{false};
    Result result;

    // The game thread: a frame under the lock, then the swap under it again.
    std::thread render([&] {
        int64_t held = 0;
        while (!stop.load(std::memory_order_relaxed)) {
            {
                std::lock_guard guard(lock);
                const int64_t start = real_time_clock_usecs();
                surface.MakeCurrent();
                DrawFrame(layers);
                surface.DoneCurrent();
                held += real_time_clock_usecs() - start;
            }
            {
                std::lock_guard guard(lock);
                surface.MakeCurrent();
                surface.Swap();
                surface.DoneCurrent();
            }
            ++result.frames;
        }
        result.frameUsecs = result.frames ? held / result.frames : 0;
    });

    // The GUI thread: a short pick every 50 ms.
    const int64_t end = real_time_clock_usecs() + int64_t(seconds) * 1000000;
    while (real_time_clock_usecs() < end) {
        std::this_thread::sleep_for(std::chrono::microseconds(kPickEveryUsecs));
        const int64_t asked = real_time_clock_usecs();
        std::lock_guard guard(lock);
        result.waits.push_back(real_time_clock_usecs() - asked);
        surface.MakeCurrent();
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        surface.DoneCurrent();
    }
    stop = true;
    render.join();
    return result;
}

void Report(const char* name, Result result, int seconds)
{
    std::sort(result.waits.begin(), result.waits.end());
    const auto at = [&](double q) { return result.waits[size_t(q * double(result.waits.size() - 1))]; };
    printf("%-10s picks %4zu  wait p50 %7.3f ms  p99 %8.3f ms  max %8.3f ms  | frames/s %6.1f  frame %5.2f ms\n", name,
           result.waits.size(), at(0.5) / 1000.0, at(0.99) / 1000.0, result.waits.back() / 1000.0,
           double(result.frames) / seconds, result.frameUsecs / 1000.0);
}

}  // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::unique_ptr<EglGLSurface> surface = EglGLSurface::Create(kWidth, kHeight);
    if (!surface) {
        fprintf(stderr, "no EGL pbuffer context\n");
        return 1;
    }
    const int layers = CalibrateLayers(*surface);
    printf("frame: %d blended full-view quads at %dx%d (aimed at %.1f ms)\n", layers, kWidth, kHeight,
           kFrameUsecs / 1000.0);
    Report("FairLock", Measure<FairLock>(*surface, layers, seconds), seconds);
    Report("std::mutex", Measure<std::mutex>(*surface, layers, seconds), seconds);
    return 0;
}
