#!/usr/bin/env bash
# Builds Kalvento and runs its whole test suite with CTest. Tests that need a
# display start their own Xvfb, so none is needed here. With
# KALVENTO_WARNINGS_AS_ERRORS=ON (CI sets it), a warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="${KALVENTO_WARNINGS_AS_ERRORS:-OFF}"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
