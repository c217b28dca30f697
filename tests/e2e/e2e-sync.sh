#!/usr/bin/env bash
# "Sync to Display": the third item of Options, after "Wavy Surface", off at
# first start; the item and Ctrl+D switch it and its check mark, the choice
# is kept in the application's settings and is back after a restart, and
# then KalvoMark reports no more frames a second than the screen refreshes
# (this server reports no rate, so 60 stands for it).
#
#   tests/run-private.sh --xvfb bash tests/e2e/e2e-sync.sh <application id>
source "$(dirname "$0")/e2e-lib.sh"

makeGameFolder full
settings=$XDG_CONFIG_HOME/Quillmoth/$1.conf  # the organisation, then the application's name

# expectSetting <true|false> <what>: the settings file says so.
expectSetting() {
    succeedsWithin "$e2eDeadline" grep -qx "SyncToDisplay=$1" "$settings" ||
        fail "$2: the settings do not hold SyncToDisplay=$1 ($(cat "$settings" 2>/dev/null))"
}

# openOptions <name>: opens the Options menu from the keyboard, its first item
#   active, and keeps a screenshot of the screen once the menu is drawn in
#   full (the same twice in a row).
openOptions() {
    openMenu Right Down
    rm -f "$gameDir/$1.png"
    menuDrawn() {
        local previous=$gameDir/$1-previous.png
        [ -f "$gameDir/$1.png" ] && mv "$gameDir/$1.png" "$previous"
        import -window root "$gameDir/$1.png" || fail "no screenshot of the screen"
        [ -f "$previous" ] && [ "$(differingPixels "$1" "$1-previous")" -eq 0 ]
    }
    waitUntil "$e2eDeadline" "the Options menu drawn" menuDrawn "$1"
}

# optionsShot <name>: the screen with the Options menu open, then closed again.
optionsShot() {
    openOptions "$1"
    chooseInMenu Escape Escape
}

# startDrawing: starts the game and waits until it draws the board.
startDrawing() {
    startGame
    findWindow
    waitForLine "Done."
    waitForLine "$gameDir/game/$(sed -n 2p "$gameOut" | cut -f 2)"
    waitForFrame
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
waitForExit
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"

# --- A restart keeps the choice ----------------------------------------------------
startDrawing
optionsShot restarted
expectSame on restarted "after a restart the item is not checked"
# The average since the loop started: early on it may still be below one
# frame a second; it must never be above the screen's rate.
rateSettled() {
    askReport
    rate=$(sed -n 's/^ALERT About Kalvento | Framerate is \([0-9.]*\) .*/\1/p' "$gameOut" | tail -n 1)
    awk -v r="$rate" 'BEGIN { exit !(r <= 61) }' || fail "synced to a 60 Hz screen, KalvoMark says $rate"
    awk -v r="$rate" 'BEGIN { exit !(r > 1) }'
}
waitUntil "$e2eDeadline" "KalvoMark above one frame a second" rateSettled

"$SEND_CLOSE_REQUEST" "$window"
waitForExit
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after the restart"
echo "PASS"
