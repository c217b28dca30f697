// The timing loop shared by every backend: a fixed number of frames after a
// warm-up, repeated, the median kept.
#pragma once

#include "BenchReport.h"
#include "FrameSource.h"

constexpr int kBenchViewWidth = 265;  // the game's initial view size, pixels
constexpr int kBenchViewHeight = 245;

/// Frames per second of `source` over `frames` frames after `warmup` untimed ones.
double MeasureFps(FrameSource& source, int warmup, int frames);

/// Prepares the three sources for `mode`, then times them in turn within
/// each repetition (so a slow patch of the machine hits all alike) and
/// returns the medians, of the rates and of the per-repetition ratio.
FrameRates MeasureMode(const char* backend, const BoardMode& mode, FrameSource& floor, FrameSource& reference,
                       FrameSource& game, int warmup, int frames, int repetitions);
