#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer + UndefinedBehaviorSanitizer
# (build-asan) and/or ThreadSanitizer (build-tsan) and runs the whole CTest
# suite there. Fails on a failing test and on any sanitizer report that the
# suppressions in sanitizers/ (third-party libraries only) let through; the
# options and flags of both runs are kept there too.
#
#   tools/sanitize.sh [address|thread|all]     (JOBS=8 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source "$root/sanitizers/options.sh"
jobs=${JOBS:-8}
which=${1:-all}

# runSanitized <address|thread> <build dir>
runSanitized() {
    local name=$1 build=$root/$2
    local started=$SECONDS
    local reports=$build/sanitizer-reports
    rm -rf "$reports"
    mkdir -p "$reports"

    # Every process of ours writes its reports into $reports, so a report
    # from a program whose exit status a test does not look at (the game
    # under a script, a helper) is still seen below.
    exportSanitizerOptions "$name" "$reports"

    # The build runs the asset painter, an instrumented program too.
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVENTO_SANITIZE="$name" \
        -DCMAKE_COMPILE_WARNING_AS_ERROR="${KALVENTO_WARNINGS_AS_ERRORS:-OFF}"
    cmake --build "$build" -j"$jobs"

    # Every library stays loaded to the end (options.sh says why).
    buildKeepLoaded "$build/keep-loaded.so"
    local preload=$build/keep-loaded.so
    local status=0
    LD_PRELOAD=$preload ctest --test-dir "$build" --output-on-failure -j"$jobs" || status=1

    # A log may hold only the table of suppressions used (a test that sets
    # its own LSAN_OPTIONS asks for it); a report has one of these lines.
    local found
    found=$(grep -lE 'ERROR: (Address|Leak)Sanitizer|runtime error:|WARNING: ThreadSanitizer' \
        "$reports"/* 2>/dev/null || true)
    if [ -n "$found" ]; then
        echo "=== $name: sanitizer reports ==="
        for report in $found; do
            echo "--- $(basename "$report")"
            cat "$report"
        done
        status=1
    fi
    echo "=== $name: $([ $status -eq 0 ] && echo clean || echo FAILED), $((SECONDS - started)) s ==="
    return $status
}

# Each run's own settings stay inside its subshell, so nothing of the address
# run leaks into the thread run.
address() (runSanitized address build-asan)
thread() (runSanitized thread build-tsan)

case "$which" in
address) address ;;
thread) thread ;;
all)
    status=0
    address || status=1
    thread || status=1
    exit $status
    ;;
*)
    echo "usage: $0 [address|thread|all]" >&2
    exit 2
    ;;
esac
