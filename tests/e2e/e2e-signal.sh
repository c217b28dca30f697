#!/usr/bin/env bash
# Being asked to end from outside (SIGTERM, SIGINT) stops and joins the game
# thread and ends the program with status 0, whether the signal comes once
# the game runs, just as its window appears, or while the window is unmapped
# (minimized) and the game thread waits for it to be seen again.
#
#   tests/with-xvfb.sh bash tests/e2e/e2e-signal.sh <TERM|INT> <running|at-once|hidden>
source "$(dirname "$0")/e2e-lib.sh"
signal=$1
when=$2

makeGameFolder full
startGame
findWindow
if [ "$when" != at-once ]; then
    firstSet=$(sed -n 2p "$gameOut" | cut -f 2)
    waitForLine "$gameDir/game/$firstSet" 10
    sleep 0.5
fi
if [ "$when" = hidden ]; then
    xdotool windowunmap --sync "$window"
    sleep 0.5
fi
kill -s "$signal" "$gamePid"
waitForExit 5
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after SIG$signal ($when)"
echo "PASS"
