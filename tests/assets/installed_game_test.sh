#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed game
# through its launcher link under a private Xvfb: it must find its tilesets
# beside the real executable, and end cleanly with status 0 on SIGTERM.
#
#   installed_game_test.sh BUILD_DIR WITH_XVFB_SCRIPT
set -uo pipefail

buildDir=$1
withXvfb=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kalvento-installed.XXXXXX")
gamePid=""
wrapperPid=""
cleanUp() {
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
for tileset in Shapes Letters Symbols; do
    grep -q "	$tileset.ts" "$work/out" || fail "$tileset.ts not listed"
done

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
for _ in $(seq 200); do  # up to 20 s
    kill -0 "$wrapperPid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$wrapperPid" 2>/dev/null && fail "the game did not end within 20 s of SIGTERM"
wait "$wrapperPid"
status=$?
wrapperPid=""
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
echo "installed game: 1 passed, 0 failed"
