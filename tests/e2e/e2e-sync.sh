#!/usr/bin/env bash
# "Sync to Display": the third item of Options, after "Wavy Surface", off at
# first start; the item and Ctrl+D switch it and its check mark, the choice
# is kept in the application's settings and is back after a restart, and
# then KalvoMark reports no more frames a second than the screen refreshes
# (this server reports no rate, so 60 stands for it).
#
#   tests/with-xvfb.sh bash tests/e2e/e2e-sync.sh <application id>
source "$(dirname "$0")/e2e-lib.sh"

makeGameFolder full
settings=$XDG_CONFIG_HOME/Quillmoth/$1.conf  # the organisation, then the application's name

# expectSetting <true|false> <what>: the settings file says so.
expectSetting() {
    for _ in $(seq 50); do
        grep -qx "SyncToDisplay=$1" "$settings" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "$2: the settings do not hold SyncToDisplay=$1 ($(cat "$settings" 2>/dev/null))"
}

# openOptions <name>: opens the Options menu from the keyboard, its first item
#   active, and keeps a screenshot of the screen once the menu shows.
openOptions() {
    import -window root "$gameDir/closed.png" || fail "no screenshot of the screen"
    for _ in 1 2 3; do
        menuKeys Right Down
        for _ in $(seq 20); do
            sleep 0.1
            import -window root "$gameDir/$1.png" || fail "no screenshot of the screen"
            if [ "$(differingPixels closed "$1")" -gt 500 ]; then
                sleep 0.2  # drawn in full
                import -window root "$gameDir/$1.png"
                return 0
            fi
        done
        xdotool key Escape Escape  # the keys went astray: start again
        sleep 0.3
    done
    fail "the Options menu did not open"
}

# optionsShot <name>: the screen with the Options menu open, then closed again.
optionsShot() {
    openOptions "$1"
    xdotool key Escape Escape
    sleep 0.3
}

# startDrawing: starts the game and waits until it draws the board.
startDrawing() {
    startGame
    findWindow
    waitForLine "Done." 10
    waitForLine "$gameDir/game/$(sed -n 2p "$gameOut" | cut -f 2)" 10
    sleep 0.5
}

startDrawing
[ -e "$settings" ] && fail "settings written before anything was chosen"
optionsShot off

openOptions opened
xdotool key Down Down Return  # the third item
expectSetting true "the third item of Options"
optionsShot on
expectDifferent off on "the item shows no check mark" 10

xdotool key ctrl+d
expectSetting false "Ctrl+D"
optionsShot offAgain
expectSame off offAgain "Ctrl+D did not clear the check mark"
xdotool key ctrl+d
expectSetting true "Ctrl+D again"

"$SEND_CLOSE_REQUEST" "$window"
waitForExit 10
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"

# --- A restart keeps the choice ----------------------------------------------------
startDrawing
optionsShot restarted
expectSame on restarted "after a restart the item is not checked"
sleep 2
menuKeys Left Return  # KalvoMark, the last item of the bar
waitForLine "ALERT About Kalvento" 5
rate=$(sed -n 's/^ALERT About Kalvento | Framerate is \([0-9.]*\) .*/\1/p' "$gameOut")
awk -v r="$rate" 'BEGIN { exit !(r > 1 && r <= 61) }' || fail "synced to a 60 Hz screen, KalvoMark says $rate"

"$SEND_CLOSE_REQUEST" "$window"
waitForExit 10
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after the restart"
echo "PASS"
