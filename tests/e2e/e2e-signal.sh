#!/usr/bin/env bash
# Being asked to end from outside (SIGTERM, SIGINT, SIGHUP when the terminal
# closes) stops and joins the game thread and ends the program with status 0,
# whether the signal comes once the game runs, just as its window appears,
# while the window is unmapped (minimized) and the game thread waits for it to
# be seen again, or over and over until the program has gone (a burst: the
# signals go on arriving through the whole shutdown).
#
#   tests/run-private.sh --xvfb bash tests/e2e/e2e-signal.sh <TERM|INT|HUP> <running|at-once|hidden|burst>
source "$(dirname "$0")/e2e-lib.sh"
signal=$1
when=$2

makeGameFolder full
startGame
findWindow
if [ "$when" != at-once ]; then
    firstSet=$(sed -n 2p "$gameOut" | cut -f 2)
    waitForLine "$gameDir/game/$firstSet"
    waitForFrame  # the game thread draws the board
fi
if [ "$when" = hidden ]; then
    xdotool windowunmap --sync "$window"
fi
if [ "$when" = burst ]; then
    # Builtins only, so the signals come thick and fast; a zombie still takes
    # signals, so the loop ends when the process has ended, not when kill fails.
    for _ in $(seq 200000); do
        kill -s "$signal" "$gamePid" 2>/dev/null || break
        read -r stat <"/proc/$gamePid/stat" 2>/dev/null || break
        state=${stat##*) }
        [ "${state%% *}" = Z ] && break
    done
else
    kill -s "$signal" "$gamePid"
fi
waitForExit
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after SIG$signal ($when)"
echo "PASS"
