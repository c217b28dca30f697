# The sanitizers' runtime options for the scripts that run instrumented
# programs (tools/sanitize.sh, tools/fuzz.sh), sourced by them; the build's
# side is Sanitizers.cmake beside it. Suppressions name third-party
# libraries only (lsan.supp, tsan.supp).
sanitizers=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# exportSanitizerOptions <address|thread> [log folder]
# With a folder, every process writes its reports there (one file each,
# named after the program) instead of to standard error.
exportSanitizerOptions() {
    local kind=$1 log=""
    [ -n "${2:-}" ] && log=":log_path=$2/report:log_exe_name=1"
    export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:verify_asan_link_order=0$log"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1$log"
    export LSAN_OPTIONS="suppressions=$sanitizers/lsan.supp:print_suppressions=0$log"
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$sanitizers/tsan.supp$log"
    if [ "$kind" = address ]; then
        # ASan's quarantine keeps up to 256 MB of freed memory resident so
        # that a use after free is caught; the soak allows for it.
        export SOAK_GROWTH_KB=$(((256 + 32) * 1024))
    fi
}

# buildKeepLoaded <file.so>
# Libraries stay loaded to the end: ASan names a leak only in a library
# still loaded, and TSan ends a program that unloads a library its
# suppressions name (Mesa's EGL drops libwayland-client when the last
# display is terminated). Built plain, without the sanitizers.
buildKeepLoaded() {
    cc -shared -fPIC -O2 -o "$1" "$sanitizers/keep-loaded.c"
}
