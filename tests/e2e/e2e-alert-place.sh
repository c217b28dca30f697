#!/usr/bin/env bash
# Where the alerts appear: the KalvoMark report over the middle of the game
# window, at the size it is shown at, on a bare X server and under a window
# manager (openbox), and a start-up alert, which has no window to sit over,
# in the middle of the screen. Centres are compared within 3 pixels.
#
#   tests/run-private.sh --xvfb bash tests/e2e/e2e-alert-place.sh <bare|openbox|screen>
source "$(dirname "$0")/e2e-lib.sh"
where=$1

# clientArea <window>: "x y width height" of its client area on the screen.
clientArea() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# alertWindow <title>: prints the shown alert of that title; fails if none.
alertWindow() {
    local found
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$found" ] && echo "$found"
}

# centredOn <alert title> <x y width height>: the alert's centre is within 3
#   pixels of the area's; sets alertArea to where it is.
centredOn() {
    local alert ax ay aw ah x y w h dx dy
    alert=$(alertWindow "$1") || return 1
    alertArea=$(clientArea "$alert")
    read -r ax ay aw ah <<<"$2"
    read -r x y w h <<<"$alertArea"
    # Twice the centres, to stay in whole pixels.
    dx=$((2 * x + w - 2 * ax - aw)) dy=$((2 * y + h - 2 * ay - ah))
    [ "${dx#-}" -le 6 ] && [ "${dy#-}" -le 6 ]
}

expectCentredOn() {
    alertArea="none shown"
    succeedsWithin "$e2eDeadline" centredOn "$1" "$2" ||
        fail "the alert '$1' at '$alertArea' (x y width height) is not centred on '$2'"
}

# openReport: the "KalvoMark" item, the last of the menu bar, from the keys,
#   until its alert shows. Keys sent while the window was still taking the
#   focus can go astray: then the menu bar is left and the keys tried again.
openReport() {
    local deadline=$((SECONDS + e2eDeadline))
    while :; do
        focusGame
        xdotool key alt Left Return
        succeedsWithin 5 alertWindow "About Kalvento" >/dev/null && return 0
        [ "$SECONDS" -le "$deadline" ] || fail "no report after Alt Left Return"
        xdotool key Escape
    done
}

# closeAlert <title>: Return in the alert; waits until it has gone.
closeAlert() {
    xdotool key --window "$(alertWindow "$1")" Return
    waitUntil "$e2eDeadline" "the alert '$1' closing" eval "! alertWindow '$1' >/dev/null"
}

makeGameFolder "$([ "$where" = screen ] && echo no-tilesets || echo full)"
[ "$where" = openbox ] && startWindowManager

startGame alerts-shown
if [ "$where" = screen ]; then
    screenArea=$(xwininfo -root | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print 0, 0, w, h }')
    expectCentredOn Error "$screenArea"
    closeAlert Error
    waitForExit
    [ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after the alert"
else
    findWindow
    waitForFrame
    openReport
    expectCentredOn "About Kalvento" "$(clientArea "$window")"
    closeAlert "About Kalvento"
    "$SEND_CLOSE_REQUEST" "$window"
    waitForExit
    [ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"
fi
echo "PASS"
