#!/usr/bin/env bash
# A player's session under a window manager, and the next one: Show Score
# on (the window grows by its bar, the view keeps its size), a pair played
# by keys with the bar's text read from the console, a large board with
# Spotlight and Wavy Surface, the second tileset, the window moved and
# resized, F11 and Escape, then Ctrl+Q, which ends the game with status 0 as
# the window's close does. Started again, the game finds every choice as it
# was left: the same Options, board, tileset, window size and place.
#
#   tests/with-xvfb.sh bash tests/e2e/e2e-player.sh
source "$(dirname "$0")/e2e-lib.sh"

makeGameFolder full
pinFonts
startWindowManager

# windowGeometry: the game window's place and size on the screen.
windowGeometry() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x "," y " " w "x" h }'
}

# waitForView <width> <height> <what>: the GL view reaches that size.
waitForView() {
    for _ in $(seq 100); do
        findWindow
        [ "$viewW" -eq "$1" ] && [ "$viewH" -eq "$2" ] && return 0
        sleep 0.1
    done
    fail "$3: the view is ${viewW}x${viewH}, not $1x$2"
}

# optionsShot <name>: a picture of the open Options menu (its own window).
optionsShot() {
    for _ in 1 2 3; do
        menuKeys Right Down
        for _ in $(seq 20); do
            sleep 0.1
            local popup
            popup=$(for id in $(xdotool search --onlyvisible --classname kalvento 2>/dev/null); do
                xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && echo "$id"
            done | tail -n 1)
            if [ -n "$popup" ]; then
                sleep 0.3  # drawn in full
                import -window "$popup" "$gameDir/$1.png" || fail "no picture of the menu"
                xdotool key Escape Escape
                sleep 0.3
                return 0
            fi
        done
        xdotool key Escape Escape  # the keys went astray: start again
        sleep 0.3
    done
    fail "the Options menu did not open"
}

# boardShot <name>: the view at rest with the pointer at its middle, where
#   the spot lights follow it.
boardShot() {
    local x=$((viewX + viewW / 2)) y=$((viewY + viewH / 2))
    xdotool mousemove --sync "$((x + 1))" "$y" mousemove --sync "$x" "$y"
    waitForFrame
    cp "$gameDir/frame-now.png" "$gameDir/$1.png"
}

# startPlaying: starts the game and waits until it draws, the window active.
startPlaying() {
    startGame
    findWindow
    waitForLine "Done." 20
    waitForLine "$gameDir/game/" 20  # the game thread has loaded a tileset
    xdotool windowactivate --sync "$window"
}

startPlaying
[ "$viewW" -eq 265 ] && [ "$viewH" -eq 245 ] || fail "the view is ${viewW}x${viewH} at a first start"
firstHeight=$(xwininfo -id "$window" | awk '/Height:/ { print $NF }')
firstSet=$(sed -n 2p "$gameOut" | cut -f 2)
secondSet=$(sed -n 3p "$gameOut" | cut -f 2)
optionsShot firstOptions

# --- Show Score, and a pair by keys ----------------------------------------
xdotool key ctrl+t
waitForLine "SCORE Moves: 0   Time: 0:00   Best: –" 10
waitForView 265 245 "with the score bar"
height=$(xwininfo -id "$window" | awk '/Height:/ { print $NF }')
[ "$height" -gt "$firstHeight" ] && [ "$height" -lt $((firstHeight + 40)) ] ||
    fail "the window is $height high with the bar, $firstHeight without"

xdotool key Home space Right space  # the top-left tile, then its neighbour
waitForLine "SCORE Moves: 1   Time: 0:00   Best: –" 10
waitForLine "SCORE Moves: 1   Time: 0:02   Best: –" 10  # the clock runs

# --- More choices ---------------------------------------------------------------
xdotool key ctrl+l ctrl+s ctrl+w
waitForLine "SCORE Moves: 0   Time: 0:00   Best: –" 10  # a new count on the new board
menuKeys Right Right Down  # the Tileset menu, its first item active
sleep 0.3
xdotool key Down Return
waitForLine "$gameDir/game/$secondSet" 10
xdotool windowmove --sync "$window" 200 150 windowsize --sync "$window" 340 330
findWindow
kept=$(windowGeometry)
optionsShot chosenOptions
expectDifferent firstOptions chosenOptions "the Options show no new check marks" 10
boardShot chosenBoard

# --- Full screen, not kept ----------------------------------------------------------
xdotool key F11
waitForView 1280 $((1024 - (height - 245))) "in full screen"
xdotool key Escape
waitForView 340 $((330 - (height - 245))) "after Escape"

xdotool key ctrl+q
waitForExit 10
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after Ctrl+Q"

# --- The next session -----------------------------------------------------------
startPlaying
waitForLine "SCORE Moves: 0   Time: 0:00   Best: –" 10
[ "$(grep -c "^$gameDir/game/" "$gameOut")" -eq 1 ] && grep -qx "$gameDir/game/$secondSet" "$gameOut" ||
    fail "the tileset loaded first is not $secondSet"
[ "$(windowGeometry)" = "$kept" ] || fail "the window is at $(windowGeometry), not at $kept"
optionsShot restartedOptions
expectSame chosenOptions restartedOptions "the Options are not as they were left"
boardShot restartedBoard
expectSame chosenBoard restartedBoard "the board is not as it was left"

"$SEND_CLOSE_REQUEST" "$window"
waitForExit 10
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"
[ "$firstSet" != "$secondSet" ] || fail "only one tileset listed"
echo "PASS"
