#!/usr/bin/env bash
# Plays the real program in a real window, for what only the running process
# shows: its console at start-up, the view's first size, a click drawn as a
# turning tile, the Tileset menu loading the file it names, the KalvoMark
# report, and closing the window, which must end the program with status 0.
# The commands' effects on the game (shortcuts, menu keys, keyboard play)
# are checked on the real window by tests/win/KeysWindowTest.cpp.
#
#   tests/run-private.sh --xvfb bash tests/e2e/e2e-play.sh
source "$(dirname "$0")/e2e-lib.sh"

makeGameFolder full
startGame
findWindow
folder="$gameDir/game/"

# --- Console at start-up ---------------------------------------------------
waitForLine "Done."
listed=$(sed -n '2,/^Done\.$/p' "$gameOut" | sed '$d')  # the lines between the two
expected=$(cd "$folder" && ls -1 -- *.ts | sed 's/^/\t/' | sort)
[ "$(head -n 1 "$gameOut")" = "Loading Tilesets..." ] || fail "first line"
[ "$(sort <<<"$listed")" = "$expected" ] || fail "tileset lines: '$listed'"
firstSet=$(head -n 1 <<<"$listed" | cut -f 2)
secondSet=$(sed -n 2p <<<"$listed" | cut -f 2)
waitForLine "$folder$firstSet"  # the game thread loads the first listed
printf -v head 'Done.\n\nPathname:  %sTileBack.rgb\nPathname:  %sBackground.rgb\n%s%s' \
    "$folder" "$folder" "$folder" "$firstSet"
grep -qzF -- "$head" "$gameOut" || fail "the lines after the tilesets"

# The menu bar's width follows its font: the test's own, DejaVu Sans.
[ "$viewW" -eq 265 ] && [ "$viewH" -eq 245 ] || fail "view is ${viewW}x${viewH}, not 265x245"

# --- A click is drawn: the tile turns, the one far from it does not ----------
waitForFrame
shot start
clickTile 5 4 0 0
tileShot start 5 4 0 0
tileShot start 5 4 4 3
turned() {
    shot oneUp
    tileShot oneUp 5 4 0 0
    [ "$(differingPixels start-0-0 oneUp-0-0)" -gt 100 ]
}
waitUntil "$e2eDeadline" "the clicked tile turning" turned
tileShot oneUp 5 4 4 3
expectSame start-4-3 oneUp-4-3 "a tile that was not clicked changed"

# --- Tileset menu: the second item loads the second tileset listed ----------
if [ -n "$secondSet" ]; then
    openMenu Right Right Down
    chooseInMenu Down Return
    waitForLine "$folder$secondSet"
fi

# --- KalvoMark ----------------------------------------------------------------
askReport
grep -qE '^Framerate is [0-9]+\.[0-9]{6}$' "$gameOut" || fail "no console line with the rate"
grep -qE '^ALERT About Kalvento \| Framerate is [0-9]+\.[0-9]{3} \\nRenderer: .+ \\nVersion: .+ \| word\.\.\.$' \
    "$gameOut" || fail "the report's text"

# --- Closing the window ends the program ------------------------------------
"$SEND_CLOSE_REQUEST" "$window"
waitForExit
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"
echo "PASS"
