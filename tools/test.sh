#!/usr/bin/env bash
# Builds Kalvento and runs its whole test suite with CTest. Tests that need a
# display start their own Xvfb, so none is needed here.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
