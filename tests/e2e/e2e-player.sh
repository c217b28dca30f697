#!/usr/bin/env bash
# A player's session under a window manager, and the next one: a large board
# in a window moved and resized, Show Score on (the window grows by its bar,
# the view keeps its size), a pair played by keys with the bar's text read
# from the console, Spotlight and Wavy Surface, the second tileset, F11 and
# Escape, then Ctrl+Q, which ends the game with status 0 as the window's
# close does. Started again, the game finds every choice as it was left: the
# same Options, board, tileset, window size and place.
#
#   tests/with-xvfb.sh bash tests/e2e/e2e-player.sh <application id>
source "$(dirname "$0")/e2e-lib.sh"

makeGameFolder full
settings=$XDG_CONFIG_HOME/Quillmoth/$1.conf  # the organisation, then the application's name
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

# waitForSetting <line>: the settings file holds the line within 10 s, a sign
#   that the window has carried out the command that keeps it.
waitForSetting() {
    for _ in $(seq 100); do
        grep -qxF "$1" "$settings" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "the settings do not hold $1: $(cat "$settings" 2>/dev/null)"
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
menu=$((firstHeight - 245))
firstSet=$(sed -n 2p "$gameOut" | cut -f 2)
secondSet=$(sed -n 3p "$gameOut" | cut -f 2)
[ "$firstSet" != "$secondSet" ] || fail "only one tileset listed"
optionsShot firstOptions

# --- A large board in a larger window, as it looks before anything is played
xdotool key ctrl+l
waitForSetting "BoardSize=8x8"
xdotool windowmove --sync "$window" 200 150 windowsize --sync "$window" 340 330
waitForView 340 $((330 - menu)) "resized"
waitForFrame
cp "$gameDir/frame-now.png" "$gameDir/chosenBoard.png"

# --- Show Score, and a pair by keys ----------------------------------------
xdotool key ctrl+t
waitForLine "SCORE Moves: 0   Time: 0:00   Best: –" 10
waitForView 340 $((330 - menu)) "with the score bar"
bar=$(($(xwininfo -id "$window" | awk '/Height:/ { print $NF }') - 330))
[ "$bar" -gt 0 ] && [ "$bar" -lt 40 ] || fail "the window grew by $bar pixels for the bar"

xdotool key Home space Right space  # the top-left tile, then its neighbour
waitForLine "SCORE Moves: 1   Time: 0:00   Best: –" 10
waitForLine "SCORE Moves: 1   Time: 0:02   Best: –" 10  # the clock runs

# --- More choices ---------------------------------------------------------------
xdotool key ctrl+s ctrl+w
waitForSetting "WavySurface=true"
menuKeys Right Right Down  # the Tileset menu, its first item active
sleep 0.3
xdotool key Down Return
waitForLine "$gameDir/game/$secondSet" 10
kept=$(windowGeometry)
optionsShot chosenOptions
expectDifferent firstOptions chosenOptions "the Options show no new check marks" 10

# --- Full screen, not kept ----------------------------------------------------------
xdotool key F11
waitForView 1280 $((1024 - menu - bar)) "in full screen"
xdotool key Escape
waitForView 340 $((330 - menu)) "after Escape"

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

# Without the spot lights, which follow the pointer, a fresh deal of the
# same size in a view of the same size looks the same to the pixel.
xdotool key ctrl+s
waitForSetting "Spotlight=false"
for _ in $(seq 150); do
    shot restartedBoard
    [ "$(differingPixels chosenBoard restartedBoard)" -eq 0 ] && break
    sleep 0.2
done
expectSame chosenBoard restartedBoard "the board is not as it was left"

"$SEND_CLOSE_REQUEST" "$window"
waitForExit 10
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"
echo "PASS"
