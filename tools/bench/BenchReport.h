// The benchmark's results and their three forms: the table for people, and
// JSON and CSV for scripts that compare runs.
#pragma once

#include "BoardMode.h"

#include <string>
#include <vector>

/// Frame rates of one board mode on one backend, medians of the repetitions.
struct FrameRates {
    std::string backend;  ///< "egl" (off screen) or "window" (Qt under X)
    BoardMode mode;
    double floorFps = 0;      ///< clear + swap
    double referenceFps = 0;  ///< the reference frame + swap
    double gameFps = 0;       ///< UpdateState + RenderFrame + SwapBuffers
    /// Median over the repetitions of game / reference within each one:
    /// the two run back to back, so this ratio shrugs off a machine whose
    /// load drifts during the run better than a ratio of medians does.
    double gameOverReference = 0;

    double ReferenceShare() const { return referenceFps / floorFps; }
    double GameShare() const { return gameFps / floorFps; }
};

/// The GUI thread's waits for the GL lock while the game draws 8x8 Spotlight.
struct LockLatency {
    int samples = 0;
    double lockP50Ms = 0, lockMaxMs = 0;  ///< LockGL alone
    double pickP50Ms = 0, pickMaxMs = 0;  ///< a whole PickTile, after the first
    double firstPickMs = 0;               ///< the process's first PickTile
    double fps = 0;                       ///< the render thread's rate meanwhile

    double FrameMs() const { return fps > 0 ? 1000.0 / fps : 0; }
};

struct BenchReport {
    std::string renderer;  ///< GL_RENDERER of the contexts measured
    int width = 0, height = 0;
    int frames = 0, warmup = 0, repetitions = 0;
    bool realPictures = false;
    long vmRssKb = 0;    ///< resident memory at the end of the run
    long vmHwmKb = 0;    ///< its peak
    long rssAnonKb = 0;  ///< the anonymous part of VmRSS; the rest is mapped files (libLLVM, the driver, Qt)
    std::vector<FrameRates> rates;
    bool hasLockLatency = false;
    LockLatency lockLatency;

    void PrintTable() const;
    /// Returns false when the file cannot be written.
    bool WriteJson(const std::string& path) const;
    bool WriteCsv(const std::string& path) const;
};

/// The share of the reference's frame rate the game's must reach: faster by
/// 1.3 times on 8x8, 1.2 on 6x6 and 1.12 on 5x4, plain or under the
/// Spotlight, and never slower with the waves on.
double GameOverReferenceTarget(const BoardMode& mode);
/// The GUI thread's lock wait must stay within this many frame times.
constexpr double kLockWaitFramesTarget = 2.0;
