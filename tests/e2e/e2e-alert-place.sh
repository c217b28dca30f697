#!/usr/bin/env bash
# Where the alerts appear: the KalvoMark report over the middle of the game
# window, at the size it is shown at, on a bare X server and under a window
# manager (openbox), and a start-up alert, which has no window to sit over,
# in the middle of the screen. Centres are compared within 3 pixels.
#
#   tests/with-xvfb.sh bash tests/e2e/e2e-alert-place.sh <bare|openbox|screen>
source "$(dirname "$0")/e2e-lib.sh"
where=$1

wmPid=""
trap '[ -n "$wmPid" ] && kill "$wmPid" 2>/dev/null; cleanUp' EXIT

# clientArea <window>: "x y width height" of its client area on the screen.
clientArea() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# expectCentredOn <alert title> <x y width height>: waits, up to 10 s, until
#   the alert's centre is within 3 pixels of the area's.
expectCentredOn() {
    local alert="" area="" ax ay aw ah
    read -r ax ay aw ah <<<"$2"
    for _ in $(seq 100); do
        alert=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        if [ -n "$alert" ]; then
            area=$(clientArea "$alert")
            read -r x y w h <<<"$area"
            # Twice the centres, to stay in whole pixels.
            dx=$((2 * x + w - 2 * ax - aw)) dy=$((2 * y + h - 2 * ay - ah))
            [ "${dx#-}" -le 6 ] && [ "${dy#-}" -le 6 ] && return 0
        fi
        sleep 0.1
    done
    fail "the alert '$1' at '$area' (x y width height) is not centred on '$2'"
}

makeGameFolder "$([ "$where" = screen ] && echo no-tilesets || echo full)"
pinFonts
export XDG_CONFIG_HOME=$gameDir/config HOME=$gameDir

if [ "$where" = openbox ]; then
    command -v openbox >/dev/null || { echo "SKIP: openbox is needed (tools/install-deps.sh --test)"; exit 77; }
    openbox --sm-disable >"$gameDir/openbox.log" 2>&1 &
    wmPid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"
fi

startGame alerts-shown
if [ "$where" = screen ]; then
    screenArea=$(xwininfo -root | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print 0, 0, w, h }')
    expectCentredOn Error "$screenArea"
    xdotool key --window "$(xdotool search --onlyvisible --name '^Error$' | head -n 1)" Return
    waitForExit 20
    [ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after the alert"
else
    findWindow
    waitForFrame
    menuKeys Left Return  # "KalvoMark", the last item of the bar
    expectCentredOn "About Kalvento" "$(clientArea "$window")"
    xdotool key --window "$(xdotool search --onlyvisible --name '^About Kalvento$' | head -n 1)" Return
    for _ in $(seq 100); do
        [ -z "$(xdotool search --onlyvisible --name '^About Kalvento$' 2>/dev/null)" ] && break
        sleep 0.1
    done
    "$SEND_CLOSE_REQUEST" "$window"
    waitForExit 20
    [ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"
fi
echo "PASS"
