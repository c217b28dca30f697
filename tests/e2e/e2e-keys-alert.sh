#!/usr/bin/env bash
# The game's keys stay with an open alert: arrows, Home, End, Space and Enter
# pressed while the KalvoMark report is shown work the report (Space and Enter
# close it) and leave the board alone, without a cursor.
#
#   tests/with-xvfb.sh bash tests/e2e/e2e-keys-alert.sh
source "$(dirname "$0")/e2e-lib.sh"

# alertOpen: true while the report's window is on screen.
alertOpen() {
    [ -n "$(xdotool search --onlyvisible --name '^About Kalvento$' 2>/dev/null)" ]
}

# reportThenKeys <keys...>: opens the report from the menu bar, presses the
#   keys while it shows, and waits for it to close.
reportThenKeys() {
    menuKeys Left Return  # "KalvoMark", the last item of the bar
    for _ in $(seq 50); do alertOpen && break; sleep 0.1; done
    alertOpen || fail "the report did not open"
    sleep 0.3
    xdotool key "$@"
    for _ in $(seq 50); do alertOpen || break; sleep 0.1; done
    alertOpen && fail "the keys $* did not reach the report"
    sleep 0.5
}

makeGameFolder full
startGame alerts-shown
findWindow
waitForFrame
focusGame
sleep 0.5
shot before

reportThenKeys Left Right Up Down Home End space
reportThenKeys Down Up Return
shot after
expectSame before after "a key pressed in the report reached the board"

focusGame
xdotool key Home
sleep 0.4
shot outlined
expectDifferent before outlined "no outline after a key once the report had closed" 40

"$SEND_CLOSE_REQUEST" "$window"
waitForExit 10
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"
echo "PASS"
