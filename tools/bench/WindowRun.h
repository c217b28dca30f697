// The same measurements in real Qt windows (QtGLSurface under X): there the
// swap waits for llvmpipe and each lock moves a QOpenGLContext between
// threads, costs the off-screen backend does not have.
#pragma once

#include "BenchReport.h"

#include <vector>

class BenchPictures;

/// Main thread, with DISPLAY set. Creates the QGuiApplication, a window for
/// the floor and the reference and one for the game's view, and appends a
/// "window" row to `report` for each mode. Returns false when no window or
/// context can be made.
bool RunInWindows(int& argc, char** argv, const std::vector<BoardMode>& modes, int warmup, int frames, int repetitions,
                  const BenchPictures& pictures, BenchReport& report);
