#!/usr/bin/env bash
# Settings the game cannot use never hold it up. With a stale lock on the
# settings file (a folder in its place, or a lock held by a program that
# never lets go), Ctrl+D switches Sync to Display, one line on standard
# error soon says the choice could not be kept, the next command is carried
# out at once, and closing the window ends the game promptly with status 0.
# Where no settings can be kept at all (XDG_CONFIG_HOME is a file), that is
# said once, at start, and the game starts as at a first start.
#
#   tests/run-private.sh --xvfb bash tests/e2e/e2e-settings.sh <lock-folder|lock-file|not-a-folder> <application id>
source "$(dirname "$0")/e2e-lib.sh"

makeGameFolder full
settings=$XDG_CONFIG_HOME/Quillmoth/$2.conf  # the organisation, then the application's name
holder=""
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; cleanUp' EXIT
case "$1" in
lock-folder)
    mkdir -p "$settings.lock"
    ;;
lock-file)
    # The lock of a program that is still running, as Qt writes one: its
    # process id, its name and the host's name.
    mkdir -p "$(dirname "$settings")"
    sleep 600 &  # the program holding the lock, not a wait
    holder=$!
    printf '%s\nsleep\n%s\n' "$holder" "$(hostname)" >"$settings.lock"
    ;;
not-a-folder)
    echo "not a folder" >"$gameDir/config-file"
    export XDG_CONFIG_HOME=$gameDir/config-file
    ;;
*) fail "unknown case $1" ;;
esac

# notKeptLines: how many of the game's lines say that choices are not kept.
notKeptLines() {
    grep -cE '^Kalvento: .*(could not be kept|will not be kept)' "$gameDir/errors.txt"
}

# waitForErrorLine <line> <what>: the line comes on standard error.
waitForErrorLine() {
    waitUntil "$e2eDeadline" "a line saying $2" grep -qxF "$1" "$gameDir/errors.txt"
}

startGame
findWindow
waitForLine "Done."
waitForLine "$gameDir/game/$(sed -n 2p "$gameOut" | cut -f 2)"  # the game thread has started
focusGame

xdotool key ctrl+d
if [ "$1" = not-a-folder ]; then
    waitForErrorLine "Kalvento: choices will not be kept between runs: $gameDir/config-file is not a folder." \
        "the choices will not be kept"
else
    # Said once the write has waited for the lock in vain (2 s), while the
    # game goes on: a window that waited for the lock could not say it.
    waitForErrorLine "Kalvento: Sync to Display could not be kept: the settings file $settings stayed locked ($settings.lock)." \
        "Sync to Display could not be kept"
    grep -q 'SyncToDisplay' "$settings" 2>/dev/null && fail "written past the lock"
fi
# The window's next command is carried out: the window is not held up.
xdotool key ctrl+t
waitForLine "SCORE Moves: 0   Time: 0:00   Best: –"

"$SEND_CLOSE_REQUEST" "$window"
waitForExit
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"
if [ "$1" = not-a-folder ]; then
    [ "$(notKeptLines)" -eq 1 ] || fail "said more than once: $(cat "$gameDir/errors.txt")"
fi
echo "PASS"
