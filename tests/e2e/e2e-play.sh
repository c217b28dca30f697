#!/usr/bin/env bash
# Plays the real game in a real window: the console at start-up, clicks on
# tiles, every shortcut, the Tileset menu, the KalvoMark report, and closing
# the window, which must end the program with status 0.
#
#   tests/with-xvfb.sh bash tests/e2e/e2e-play.sh
source "$(dirname "$0")/e2e-lib.sh"

makeGameFolder full
startGame
findWindow
folder="$gameDir/game/"

# --- Console at start-up ---------------------------------------------------
listed=$(sed -n '2,/^Done\.$/p' "$gameOut" | sed '$d')  # the lines between the two
expected=$(cd "$folder" && ls -1 -- *.ts | sed 's/^/\t/' | sort)
[ "$(head -n 1 "$gameOut")" = "Loading Tilesets..." ] || fail "first line"
[ "$(sort <<<"$listed")" = "$expected" ] || fail "tileset lines: '$listed'"
firstSet=$(head -n 1 <<<"$listed" | cut -f 2)
secondSet=$(sed -n 2p <<<"$listed" | cut -f 2)
waitForLine "$folder$firstSet" 10  # the game thread loads the first listed
printf -v head 'Done.\n\nPathname:  %sTileBack.rgb\nPathname:  %sBackground.rgb\n%s%s' \
    "$folder" "$folder" "$folder" "$firstSet"
grep -qzF -- "$head" "$gameOut" || fail "the lines after the tilesets"

[ "$viewW" -eq 265 ] && [ "$viewH" -eq 245 ] || fail "view is ${viewW}x${viewH}, not 265x245"

# --- Clicks turn the tile under the pointer ---------------------------------
focusGame
sleep 0.5
shot start
clickTile 5 4 0 0
sleep 0.6  # a turn takes 0.3 s
shot oneUp
for cell in "0 0" "4 3"; do
    tileShot start 5 4 $cell
    tileShot oneUp 5 4 $cell
done
expectDifferent start-0-0 oneUp-0-0 "the clicked tile did not turn"
expectSame start-4-3 oneUp-4-3 "a tile that was not clicked changed"
clickTile 5 4 4 3
sleep 0.6
shot twoUp
tileShot twoUp 5 4 4 3
expectDifferent oneUp-4-3 twoUp-4-3 "the second tile did not turn"

# --- New games: every tile face down again, at the chosen size -------------
xdotool key ctrl+n
sleep 0.5
shot small
expectSame start small "Ctrl+N did not deal a new 5x4 board"
xdotool key ctrl+m
sleep 0.5
shot medium
expectDifferent small medium "Ctrl+M did not deal a 6x6 board"
xdotool key ctrl+l
sleep 0.5
shot large
expectDifferent medium large "Ctrl+L did not deal an 8x8 board"
xdotool key ctrl+n
sleep 0.5
shot smallAgain
expectSame start smallAgain "Ctrl+N after Ctrl+L"

# --- Options -----------------------------------------------------------------
xdotool key ctrl+s
sleep 0.5
shot spotlight
expectDifferent start spotlight "Ctrl+S did not switch Spotlight on"
xdotool key ctrl+s
sleep 0.5
shot spotlightOff
expectSame start spotlightOff "Ctrl+S twice did not switch Spotlight off"

xdotool key ctrl+w
sleep 0.3
clickTile 5 4 2 1  # a turn kicks the wave field
sleep 0.5
shot wavy1
sleep 0.1
shot wavy2
expectDifferent wavy1 wavy2 "with Wavy Surface on, the board did not sway"
xdotool key ctrl+w  # off: the waves are cleared...
sleep 0.2
xdotool key ctrl+w  # ...so on again they start from rest: every tile flat
sleep 0.2
shot calm
for cell in "0 0" "4 0" "0 3" "4 3"; do
    tileShot calm 5 4 $cell
    tileShot start 5 4 $cell
    expectSame "start-${cell/ /-}" "calm-${cell/ /-}" "Wavy Surface off and on: tile $cell is not at rest"
done
xdotool key ctrl+w
xdotool key ctrl+n
sleep 0.5
shot afterWaves
expectSame start afterWaves "a new board after the waves"

# --- Tileset menu: the second item loads the second tileset listed ----------
if [ -n "$secondSet" ]; then
    menuKeys Right Right Down
    sleep 0.3
    xdotool key Down Return
    waitForLine "$folder$secondSet" 5
fi

# --- KalvoMark ----------------------------------------------------------------
menuKeys Left Return  # the last item of the bar
waitForLine "ALERT About Kalvento" 5
grep -qE '^Framerate is [0-9]+\.[0-9]{6}$' "$gameOut" || fail "no console line with the rate"
grep -qE '^ALERT About Kalvento \| Framerate is [0-9]+\.[0-9]{3} \\nRenderer: .+ \\nVersion: .+ \| word\.\.\.$' \
    "$gameOut" || fail "the report's text"

# --- Closing the window ends the program ------------------------------------
"$SEND_CLOSE_REQUEST" "$window"
waitForExit 10
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"
echo "PASS"
