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

# --- Clicks, new games and options, seen in screenshots ----------------------
# One row a step: what to do ("-" nothing), the seconds to wait, the shot to
# take then ("-" none), and what to expect of it against an earlier shot:
# Same or Different ("-" nothing), in the whole view or, given a cell
# "column,row" of the 5x4 board, in that tile alone. A row without a shot of
# its own looks at the last one taken. A wait ending in "+" is the least: a
# command that a loaded machine carries out late gets up to 5 s more, with
# the shot taken again until the expectation holds.
steps=(
    # action              | wait | shot         | expect    | against | cell | message if not
    "focusGame            | 0.5  | start        | -         | -       | -    | -"
    "clickTile 5 4 0 0    | 0.6  | oneUp        | Different | start   | 0,0  | the clicked tile did not turn"
    "-                    | 0    | -            | Same      | start   | 4,3  | a tile that was not clicked changed"
    "clickTile 5 4 4 3    | 0.6  | twoUp        | Different | oneUp   | 4,3  | the second tile did not turn"
    # New games: every tile face down again, at the chosen size.
    "xdotool key ctrl+n   | 0.5+ | small        | Same      | start   | -    | Ctrl+N did not deal a new 5x4 board"
    "xdotool key ctrl+m   | 0.5+ | medium       | Different | small   | -    | Ctrl+M did not deal a 6x6 board"
    "xdotool key ctrl+l   | 0.5+ | large        | Different | medium  | -    | Ctrl+L did not deal an 8x8 board"
    "xdotool key ctrl+n   | 0.5+ | smallAgain   | Same      | start   | -    | Ctrl+N after Ctrl+L"
    # Options.
    "xdotool key ctrl+s   | 0.5+ | spotlight    | Different | start   | -    | Ctrl+S did not switch Spotlight on"
    "xdotool key ctrl+s   | 0.5+ | spotlightOff | Same      | start   | -    | Ctrl+S twice did not switch Spotlight off"
    "xdotool key ctrl+w   | 0.3  | -            | -         | -       | -    | -"
    "clickTile 5 4 2 1    | 0.5  | wavy1        | -         | -       | -    | -"  # a turn kicks the wave field
    "-                    | 0.1  | wavy2        | Different | wavy1   | -    | with Wavy Surface on, the board did not sway"
    # Off, the waves are cleared, so on again they start from rest: every tile flat.
    "xdotool key ctrl+w   | 0.2  | -            | -         | -       | -    | -"
    "xdotool key ctrl+w   | 0.2  | calm         | Same      | start   | 0,0  | Wavy Surface off and on: tile 0 0 is not at rest"
    "-                    | 0    | -            | Same      | start   | 4,0  | Wavy Surface off and on: tile 4 0 is not at rest"
    "-                    | 0    | -            | Same      | start   | 0,3  | Wavy Surface off and on: tile 0 3 is not at rest"
    "-                    | 0    | -            | Same      | start   | 4,3  | Wavy Surface off and on: tile 4 3 is not at rest"
    "xdotool key ctrl+w   | 0    | -            | -         | -       | -    | -"
    "xdotool key ctrl+n   | 0.5  | afterWaves   | Same      | start   | -    | a new board after the waves"
)
lastShot=""
for step in "${steps[@]}"; do
    IFS='|' read -r action wait shotName expect against cell message <<<"$step"
    read -r -a command <<<"$action"
    read -r wait shotName expect against cell <<<"$wait $shotName $expect $against $cell"
    message=$(sed 's/^ *//; s/ *$//' <<<"$message")
    [ "${command[0]}" = - ] || "${command[@]}"
    tries=1
    [ "${wait%+}" != "$wait" ] && tries=26
    sleep "${wait%+}"
    for ((try = 1; try <= tries; try++)); do
        if [ "$shotName" != - ]; then
            shot "$shotName"
            lastShot=$shotName
        fi
        [ "$expect" = - ] && break
        first=$against second=$lastShot
        if [ "$cell" != - ]; then
            IFS=, read -r column row <<<"$cell"
            tileShot "$first" 5 4 "$column" "$row"
            tileShot "$second" 5 4 "$column" "$row"
            first=$first-$column-$row second=$second-$column-$row
        fi
        # The last try fails the test; the ones before only look.
        if [ "$try" -eq "$tries" ]; then
            "expect$expect" "$first" "$second" "$message"
        elif [ "$expect" = Same ] && [ "$(differingPixels "$first" "$second")" -eq 0 ]; then
            break
        elif [ "$expect" = Different ] && [ "$(differingPixels "$first" "$second")" -gt 100 ]; then
            break
        fi
        sleep 0.2
    done
done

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
