#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on, the game's libraries instrumented for
# coverage) in build-fuzz, and runs each for a bounded time from its seed
# corpus in tools/fuzz/corpus/<target>. Prints each target's executions.
# New inputs go to build-fuzz/corpus/<target>; a crash leaves its input in
# build-fuzz/crashes/ and fails the run.
#
#   tools/fuzz.sh [seconds per target, default 60]     (JOBS=8 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source "$root/sanitizers/options.sh"
seconds=${1:-60}
build=$root/build-fuzz
targets=(picture_file tileset_load tileset_catalogue)

command -v clang++ >/dev/null || { echo "fuzz: clang++ is not installed" >&2; exit 1; }

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVENTO_FUZZ=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="${KALVENTO_WARNINGS_AS_ERRORS:-OFF}" \
    -DKALVENTO_SANITIZE=address -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-8}" --target "${targets[@]/%/_fuzz}"

# Mesa keeps a screen of its own after the last context; only that is let by.
# The last surface terminates its EGL display, and Mesa then unloads its
# driver before the leak check at exit: keep it loaded, so it is named.
# Reports go to each target's log, beside libFuzzer's own lines.
exportSanitizerOptions address
buildKeepLoaded "$build/keep-loaded.so"

status=0
summary=""
mkdir -p "$build/crashes"
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    mkdir -p "$corpus"
    log=$build/$target.log
    echo "=== $target: $seconds s"
    # The largest seed (a background picture and a little more) bounds the input.
    if LD_PRELOAD=$build/keep-loaded.so "$build/tools/fuzz/${target}_fuzz" "$corpus" "$root/tools/fuzz/corpus/$target" \
        -max_total_time="$seconds" -max_len=200000 -timeout=30 -rss_limit_mb=4096 \
        -artifact_prefix="$build/crashes/$target-" -print_final_stats=1 >"$log" 2>&1; then
        result=ok
    else
        result=FAILED
        status=1
        tail -n 60 "$log"
    fi
    runs=$(awk '/^stat::number_of_executed_units:/ { print $2 }' "$log")
    rate=$(awk '/^stat::average_exec_per_sec:/ { print $2 }' "$log")
    summary+=$(printf '%-18s %s: %s executions, %s per second, corpus %s files' \
        "$target" "$result" "${runs:-?}" "${rate:-?}" "$(ls "$corpus" | wc -l)")$'\n'
done
echo "=== fuzzing, $seconds s per target"
printf '%s' "$summary"
exit $status
