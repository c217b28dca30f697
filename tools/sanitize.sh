#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer + UndefinedBehaviorSanitizer
# (build-asan) and/or ThreadSanitizer (build-tsan) and runs the whole CTest
# suite there. Fails on a failing test and on any sanitizer report that the
# suppressions under tools/sanitize/ (third-party libraries only) let through.
#
#   tools/sanitize.sh [address|thread|all]     (JOBS=8 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
suppressions=$root/tools/sanitize
jobs=${JOBS:-8}
which=${1:-all}

# runSanitized <name> <build dir> <cmake options...>
runSanitized() {
    local name=$1 build=$root/$2
    shift 2
    local started=$SECONDS
    local reports=$build/sanitizer-reports
    rm -rf "$reports"
    mkdir -p "$reports"

    # Every process of ours writes its reports into $reports, so a report
    # from a program whose exit status a test does not look at (the game
    # under a script, a helper) is still seen below.
    export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:verify_asan_link_order=0:log_path=$reports/report:log_exe_name=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/report:log_exe_name=1"
    export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0:log_path=$reports/report:log_exe_name=1"
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$suppressions/tsan.supp:log_path=$reports/report:log_exe_name=1"

    # The build runs the asset painter, an instrumented program too.
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$build" -j"$jobs"

    # Libraries stay loaded to the end: ASan names a leak only in a library
    # still loaded, and TSan ends a program that unloads a library its
    # suppressions name (Mesa's EGL drops libwayland-client when the last
    # display is terminated).
    cc -shared -fPIC -O2 -o "$build/keep-loaded.so" "$suppressions/keep-loaded.c"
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
address() (
    # The quarantine keeps up to 256 MB of freed memory resident so that a
    # use after free is caught; the soak allows for it.
    export SOAK_GROWTH_KB=$(((256 + 32) * 1024))
    # float-divide-by-zero is not part of -fsanitize=undefined; a view of no
    # height must not divide by it.
    local divide="-fsanitize=float-divide-by-zero -fno-sanitize-recover=float-divide-by-zero"
    runSanitized address build-asan -DKALVENTO_SANITIZE=address \
        "-DCMAKE_C_FLAGS=$divide" "-DCMAKE_CXX_FLAGS=$divide"
)

thread() (
    runSanitized thread build-tsan -DKALVENTO_SANITIZE=thread
)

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
