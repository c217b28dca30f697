#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed game
# through its launcher link under a private Xvfb: it must find its tilesets
# beside the real executable, then the player's own (one of them named as
# one of the game's, and so left out), and end cleanly with status 0 on
# SIGTERM.
#
#   installed_game_test.sh BUILD_DIR WITH_XVFB_SCRIPT
set -uo pipefail

buildDir=$1
withXvfb=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kalvento-installed.XXXXXX")
gamePid=""
wrapperPid=""
cleanUp() {
    # A failure before the game's id was taken still ends the game.
    [ -z "$gamePid" ] && [ -n "$wrapperPid" ] && gamePid=$(cat "$work/pid" 2>/dev/null)
    [ -n "$gamePid" ] && kill "$gamePid" 2>/dev/null
    [ -n "$wrapperPid" ] && wait "$wrapperPid" 2>/dev/null
    rm -rf "$work"
}
trap cleanUp EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- game output:" >&2
    cat "$work/out" >&2 2>/dev/null
    exit 1
}

cmake --install "$buildDir" --prefix "$work/prefix" >/dev/null || fail "install"
export XDG_DATA_HOME=$work/data
mkdir -p "$XDG_DATA_HOME/kalvento/tilesets"
cp "$work/prefix/lib/kalvento/Shapes.ts" "$XDG_DATA_HOME/kalvento/tilesets/Mine.ts"
cp "$work/prefix/lib/kalvento/Shapes.ts" "$XDG_DATA_HOME/kalvento/tilesets/Letters.ts"

# The inner shell records the game's own id, so SIGTERM reaches the game and
# not the Xvfb wrapper; the wrapper hands back the game's exit status.
KALVENTO_AUTOMATION=1 "$withXvfb" bash -c 'cd /; "$1" & echo $! >"$2"; wait $!' _ \
    "$work/prefix/bin/kalvento" "$work/pid" >"$work/out" 2>&1 &
wrapperPid=$!

for _ in $(seq 300); do  # up to 30 s
    if grep -q "^Loading Tilesets\.\.\.$" "$work/out" 2>/dev/null && grep -q "^Done\.$" "$work/out"; then
        break
    fi
    kill -0 "$wrapperPid" 2>/dev/null || fail "the game ended before listing its tilesets"
    sleep 0.1
done
grep -q "^Done\.$" "$work/out" || fail "no \"Done.\" within 30 s"
listed=$(sed -n '2,/^Done\.$/p' "$work/out" | grep $'^\t' | cut -f 2- | tr '\n' ' ')
[ "$listed" = "$(ls -U "$work/prefix/lib/kalvento" | grep '\.ts$' | tr '\n' ' ')Mine.ts " ] ||
    fail "tilesets listed: $listed"
grep -qF "skipped $XDG_DATA_HOME/kalvento/tilesets/Letters.ts" "$work/out" || fail "no line about the second Letters.ts"

gamePid=$(cat "$work/pid")
# The game thread loads the first tileset (and prints its path) once the
# window is up: only then is it asked to stop.
for _ in $(seq 300); do  # up to 30 s
    grep -q '/lib/kalvento/[^/]*\.ts$' "$work/out" && break
    kill -0 "$wrapperPid" 2>/dev/null || fail "the game ended before loading a tileset"
    sleep 0.1
done
grep -q '/lib/kalvento/[^/]*\.ts$' "$work/out" || fail "no tileset loaded within 30 s"
kill -TERM "$gamePid" || fail "the game is not running"
gamePid=""
status=0
for _ in $(seq 300); do  # up to 30 s, as a loaded machine may need
    kill -0 "$wrapperPid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$wrapperPid" 2>/dev/null && fail "the game did not end within 30 s of SIGTERM"
wait "$wrapperPid"
status=$?
wrapperPid=""
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
echo "installed game: 1 passed, 0 failed"
