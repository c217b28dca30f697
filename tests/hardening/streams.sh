#!/usr/bin/env bash
# The game's standard streams in hostile states: closed at start, a reader of
# standard output that goes away, and a standard output or error that stalls
# (a pipe nobody reads, already full). In each the window comes up, the menus work
# (a tileset switch prints a line) and closing the window ends the game with
# status 0: a stream never holds up the program or kills it.
#
#   tests/run-private.sh --xvfb bash tests/hardening/streams.sh <case>
#   cases: stdout-closed stderr-closed reader-gone stalled stderr-stalled
source "$(dirname "$0")/game-lib.sh"
case=$1

makeGameFolder full
exe=$gameDir/game/kalvento
errors=$gameDir/errors.txt
touch "$gameOut"
export KALVENTO_AUTOMATION=1

case "$case" in
stdout-closed) LD_PRELOAD="$KALVENTO_PRELOAD" "$exe" >&- 2>"$errors" & ;;
stderr-closed) LD_PRELOAD="$KALVENTO_PRELOAD" "$exe" >"$gameOut" 2>&- & ;;
reader-gone)
    # The reader takes the first line and leaves; every later line meets a
    # pipe with no reader.
    mkfifo "$gameDir/pipe"
    head -n 1 <"$gameDir/pipe" >"$gameDir/first-line" &
    readerPid=$!
    LD_PRELOAD="$KALVENTO_PRELOAD" "$exe" >"$gameDir/pipe" 2>"$errors" &
    ;;
stalled | stderr-stalled)
    # Held open for reading here but never read, and filled to the brim
    # before the game starts: its very first line finds no room.
    mkfifo "$gameDir/pipe"
    exec 3<>"$gameDir/pipe"
    timeout 1 cat /dev/zero >&3
    if [ "$case" = stalled ]; then
        LD_PRELOAD="$KALVENTO_PRELOAD" "$exe" >"$gameDir/pipe" 2>"$errors" &
    else
        # Without a runtime folder Qt warns while it starts.
        env -u XDG_RUNTIME_DIR LD_PRELOAD="$KALVENTO_PRELOAD" "$exe" >"$gameOut" 2>"$gameDir/pipe" &
    fi
    ;;
*) fail "unknown case $case" ;;
esac
gamePid=$!

if [ "$case" = reader-gone ]; then
    wait "$readerPid"
    [ "$(cat "$gameDir/first-line")" = "Loading Tilesets..." ] || fail "the reader saw '$(cat "$gameDir/first-line")'"
fi
findWindow
# Some of these cases show no console: that the game thread has loaded its
# first tileset (and printed its path) shows in the view it draws.
waitForFrame
pickTileset 2
pickTileset 3
expectPlayable
closeAndExpectZero
if [ "$case" = stderr-closed ]; then
    # The console is intact: the lines are where they belong.
    grep -qx "Loading Tilesets..." "$gameOut" || fail "no tileset list on the console"
    [ "$(grep -c "^$gameDir/game/.*\.ts$" "$gameOut")" -ge 3 ] || fail "fewer than three tileset loads printed"
fi
echo "PASS"
