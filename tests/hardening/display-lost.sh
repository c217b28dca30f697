#!/usr/bin/env bash
# The display server goes away under the running game: the program must end
# on its own, once, with a failure status of its own (1 to 127), never by a
# signal. Both the GUI thread and the game thread find the connection broken,
# so each round kills the server at another moment of the game loop.
#
#   bash tests/hardening/display-lost.sh [rounds]    (its own Xvfb per round)
source "$(dirname "$0")/game-lib.sh"
rounds=${1:-6}

xvfbPid=""
stopServer() {
    [ -n "$xvfbPid" ] && kill -TERM "$xvfbPid" 2>/dev/null && wait "$xvfbPid" 2>/dev/null
    xvfbPid=""
}
trap 'stopServer; cleanUp' EXIT

# startServer: a private Xvfb on a display it picks itself; sets DISPLAY.
startServer() {
    local displayFile="$gameDir/display"
    : >"$displayFile"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$displayFile" 2>"$gameDir/xvfb.log" &
    xvfbPid=$!
    succeedsWithin "$e2eDeadline" eval '[ -s "$displayFile" ] || ! kill -0 "$xvfbPid" 2>/dev/null'
    [ -s "$displayFile" ] || fail "Xvfb did not start: $(cat "$gameDir/xvfb.log")"
    displayNumber=$(head -n 1 "$displayFile")
    export DISPLAY=":$displayNumber"
}

# removeLeftovers: a server killed with SIGKILL leaves its lock file and
#   socket behind; they are removed while they are still its own.
removeLeftovers() {
    local lock=/tmp/.X$displayNumber-lock
    if [ "$(tr -d ' ' <"$lock" 2>/dev/null)" = "$1" ]; then
        rm -f "/tmp/.X11-unix/X$displayNumber" "$lock"
    fi
}

for round in $(seq "$rounds"); do
    signal=KILL
    [ $((round % 2)) -eq 0 ] && signal=TERM
    pause=$(((round - 1) % 3 * 4))  # tenths of a second after the first frame
    makeGameFolder full
    startServer
    startGame
    findWindow
    waitForFirstLoad
    sleep "0.$pause"  # the moment of the loss, varied on purpose; not a check
    kill -s "$signal" "$xvfbPid"
    wait "$xvfbPid" 2>/dev/null
    removeLeftovers "$xvfbPid"
    xvfbPid=""
    waitForExit
    echo "round $round: server killed with SIG$signal 0.$pause s in, game exit status $gameStatus"
    [ "$gameStatus" -ne 0 ] || fail "round $round: status 0 after losing the display"
    [ "$gameStatus" -lt 128 ] || fail "round $round: ended by signal $((gameStatus - 128)) after losing the display"
    grep -q "lost the connection to the display" "$gameDir/errors.txt" ||
        fail "round $round: no word of the lost display on standard error"
    rm -rf "$gameDir"
    gameDir=""
    gameOut=""
done
echo "PASS"
