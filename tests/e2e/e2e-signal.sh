#!/usr/bin/env bash
# Being asked to end from outside (SIGTERM, SIGINT) stops and joins the game
# thread and ends the program with status 0, whether the signal comes once
# the game runs or just as its window appears.
#
#   tests/with-xvfb.sh bash tests/e2e/e2e-signal.sh <TERM|INT> <running|at-once>
source "$(dirname "$0")/e2e-lib.sh"
signal=$1
when=$2

makeGameFolder full
startGame
findWindow
if [ "$when" = running ]; then
    firstSet=$(sed -n 2p "$gameOut" | cut -f 2)
    waitForLine "$gameDir/game/$firstSet" 10
    sleep 0.5
fi
kill -s "$signal" "$gamePid"
waitForExit 5
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after SIG$signal ($when)"
echo "PASS"
