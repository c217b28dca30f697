#!/usr/bin/env bash
# A player's session under a window manager, and the next one: a large board
# in a window moved and resized, Show Score on (the window grows by its bar,
# the view keeps its size), a pair played by keys with the bar's text read
# from the console, Spotlight and Wavy Surface, the second tileset, F11 and
# Escape, then Ctrl+Q, which ends the game with status 0 as the window's
# close does. Started again, the game finds every choice as it was left: the
# same Options, board, tileset, window size and place. What each key does
# inside the window is checked on the real window by
# tests/win/KeysWindowTest.cpp; this is the whole program, twice, as a
# player runs it.
#
#   tests/run-private.sh --xvfb bash tests/e2e/e2e-player.sh <application id>
source "$(dirname "$0")/e2e-lib.sh"

makeGameFolder full
settings=$XDG_CONFIG_HOME/Quillmoth/$1.conf  # the organisation, then the application's name
startWindowManager

# windowGeometry: the game window's place and size on the screen.
windowGeometry() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x "," y " " w "x" h }'
}

windowHeight() {
    xwininfo -id "$window" | awk '/Height:/ { print $NF }'
}

# waitForView <width> <height> <what>: the GL view reaches that size.
waitForView() {
    viewIs() {
        findWindow
        [ "$viewW" -eq "$1" ] && [ "$viewH" -eq "$2" ]
    }
    succeedsWithin "$e2eDeadline" viewIs "$1" "$2" || fail "$3: the view is ${viewW}x${viewH}, not $1x$2"
}

# optionsShot <name>: a picture of the open Options menu (its own window).
optionsShot() {
    openMenu Right Down
    menuShot "$1"
    chooseInMenu Escape Escape
}

# waitForSetting <line>: the settings file holds the line, a sign that the
#   window has carried out the command that keeps it.
waitForSetting() {
    succeedsWithin "$e2eDeadline" grep -qxF "$1" "$settings" ||
        fail "the settings do not hold $1: $(cat "$settings" 2>/dev/null)"
}

# waitForScore <extended regular expression>: a line of the score bar matches.
waitForScore() {
    waitUntil "$e2eDeadline" "a score bar line '$1'" grep -aqE "^SCORE $1\$" "$gameOut"
}

# startPlaying: starts the game and waits until it draws, the window active.
startPlaying() {
    startGame
    findWindow
    waitForLine "Done."
    waitUntil "$e2eDeadline" "the game thread loading a tileset" grep -aq "^$gameDir/game/" "$gameOut"
    xdotool windowactivate --sync "$window"
}

startPlaying
[ "$viewW" -eq 265 ] && [ "$viewH" -eq 245 ] || fail "the view is ${viewW}x${viewH} at a first start"
menu=$(($(windowHeight) - 245))
firstSet=$(sed -n 2p "$gameOut" | cut -f 2)
secondSet=$(sed -n 3p "$gameOut" | cut -f 2)
[ "$firstSet" != "$secondSet" ] || fail "only one tileset listed"
optionsShot firstOptions

# --- A large board in a larger window, as it looks before anything is played
focusGame
xdotool key ctrl+l
waitForSetting "BoardSize=8x8"
xdotool windowmove --sync "$window" 200 150 windowsize --sync "$window" 340 330
waitForView 340 $((330 - menu)) "resized"
waitForFrame
cp "$gameDir/frame-last.png" "$gameDir/chosenBoard.png"

# --- Show Score, and a pair by keys ----------------------------------------
xdotool key ctrl+t
waitForScore "Moves: 0   Time: 0:00   Best: –"
waitForView 340 $((330 - menu)) "with the score bar"
bar=$(($(windowHeight) - 330))
[ "$bar" -gt 0 ] && [ "$bar" -lt 40 ] || fail "the window grew by $bar pixels for the bar"

# Home only shows the outline on the top-left tile, Space plays it, Right
# moves to its neighbour, Space plays that: one move.
xdotool key Home space Right space
waitForScore "Moves: 1   Time: 0:0[0-9]   Best: –"
waitForScore "Moves: 1   Time: 0:02   Best: –"  # the clock runs
[ -z "$(grep -a '^SCORE Moves: ' "$gameOut" | grep -avE '^SCORE Moves: [01] ')" ] ||
    fail "more than one move counted: $(grep -a '^SCORE' "$gameOut")"

# --- More choices ---------------------------------------------------------------
xdotool key ctrl+s ctrl+w
waitForSetting "Spotlight=true"
waitForSetting "WavySurface=true"
openMenu Right Right Down  # the Tileset menu, its first item active
chooseInMenu Down Return
waitForLine "$gameDir/game/$secondSet"
kept=$(windowGeometry)
optionsShot chosenOptions
expectDifferent firstOptions chosenOptions "the Options show no new check marks" 10

# --- Full screen, not kept ----------------------------------------------------------
focusGame
xdotool key F11
waitForView 1280 $((1024 - menu - bar)) "in full screen"
xdotool key Escape
waitForView 340 $((330 - menu)) "after Escape"

xdotool key ctrl+q
waitForExit
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after Ctrl+Q"

# --- The next session -----------------------------------------------------------
startPlaying
waitForScore "Moves: 0   Time: 0:00   Best: –"
[ "$(grep -c "^$gameDir/game/" "$gameOut")" -eq 1 ] && grep -qx "$gameDir/game/$secondSet" "$gameOut" ||
    fail "the tileset loaded first is not $secondSet"
placeKept() {
    [ "$(windowGeometry)" = "$kept" ]
}
succeedsWithin "$e2eDeadline" placeKept || fail "the window is at $(windowGeometry), not at $kept"
optionsShot restartedOptions
expectSame chosenOptions restartedOptions "the Options are not as they were left"

# Without the spot lights, which follow the pointer, a fresh deal of the
# same size in a view of the same size looks the same to the pixel.
focusGame
xdotool key ctrl+s
waitForSetting "Spotlight=false"
expectSameSoon chosenBoard restartedBoard "the board is not as it was left"

"$SEND_CLOSE_REQUEST" "$window"
waitForExit
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"
echo "PASS"
