#!/usr/bin/env bash
# Runs one test command in a world of its own, so that nothing of the
# machine or of other tests can change its outcome: a private folder (mode
# 700) for its temporary files, settings, caches and runtime files, fonts of
# its own choosing, and, with --xvfb, an X server of its own. The folder goes
# however the command ends; the command's exit status is handed back.
#
#   tests/run-private.sh [--xvfb] [--font <DejaVuSans.ttf>] [--] <command> [arguments...]
#
# Fonts: DejaVu Sans alone, with a cache of its own (tests/pin-fonts.sh), so
# a system font cache being rebuilt, or other fonts installed, changes
# nothing. --font names its regular face (CMake finds it; Debian's place by
# default).
set -u

xvfb=0
regular=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
while [ $# -gt 0 ]; do
    case "$1" in
    --xvfb) xvfb=1; shift ;;
    --font) regular=${2:-}; shift 2 ;;
    --) shift; break ;;
    *) break ;;
    esac
done
if [ $# -eq 0 ]; then
    echo "usage: $0 [--xvfb] [--font <DejaVuSans.ttf>] [--] <command> [arguments...]" >&2
    exit 2
fi

private=$(mktemp -d "${TMPDIR:-/tmp}/kalvento-test.XXXXXX") || exit 1
commandPid=""
stopAll() {
    [ -n "$commandPid" ] && kill "$commandPid" 2>/dev/null && wait "$commandPid" 2>/dev/null
    rm -rf "$private"
}
trap stopAll EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

mkdir -m 700 "$private"/{tmp,home,config,cache,data,runtime}
export TMPDIR=$private/tmp HOME=$private/home XDG_RUNTIME_DIR=$private/runtime
export XDG_CONFIG_HOME=$private/config XDG_CACHE_HOME=$private/cache XDG_DATA_HOME=$private/data
# The sign that a command runs here: scripts and programs that would
# otherwise touch the user's own settings refuse to run, or run themselves
# through this script.
export KALVENTO_TEST_PRIVATE=$private

# --- Fonts ---------------------------------------------------------------------
FONTCONFIG_FILE=$("$(dirname "$0")/pin-fonts.sh" "$private/fonts" "$regular") || exit 1
export FONTCONFIG_FILE KALVENTO_TEST_FONT=$regular  # the font, for a test that pins it again
unset FONTCONFIG_PATH FONTCONFIG_SYSROOT

# --- The command -----------------------------------------------------------------
# In the background, so the traps above fire at once; standard input is
# handed on explicitly (a background job would otherwise get /dev/null).
if [ "$xvfb" -eq 1 ]; then
    "$(dirname "$0")/with-xvfb.sh" "$@" <&0 &
else
    "$@" <&0 &
fi
commandPid=$!
wait "$commandPid"
status=$?
commandPid=""
exit "$status"
