#!/usr/bin/env bash
# Input at the worst moments never loses the game: clicks while a board is
# being dealt, tileset switches while frames are drawn, the window shrunk to
# 1x1 pixels and the view to no height at all (with the spot lights on, which
# divide by the view's size), and pointer motion there. Afterwards, at its
# first size again, the game still plays: a click turns a tile over.
#
#   tests/run-private.sh --xvfb bash tests/hardening/bad-input.sh
source "$(dirname "$0")/game-lib.sh"

makeGameFolder full
startGame
findWindow
waitForFirstLoad
focusGame
read -r windowW windowH < <(xwininfo -id "$window" | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h }')

# --- Clicks during deals of every size ----------------------------------------
for key in ctrl+l ctrl+m ctrl+n ctrl+l ctrl+n; do
    xdotool key "$key"
    for column in 0 1 2 3; do clickTile 5 4 "$column" 0; done
done

# --- Tileset switches while frames are drawn -----------------------------------
for n in 1 2 1 2; do
    pickTileset "$n"
    clickTile 5 4 1 1
done

# --- A window of 1x1, a view of no height (the window no taller than its menu
# bar), with and without spot lights --------------------------------------------
xdotool key ctrl+s  # Spotlight on: the spots aim by the view's size
for size in "1 1" "$windowW 1" "1 $windowH" "$windowW 10" "$windowW 20" "2 2"; do
    # shellcheck disable=SC2086
    xdotool windowsize "$window" $size
    sleep 0.3  # pacing the input, not a check: some motion at each size
    xdotool mousemove --window "$window" 0 0 mousemove --window "$window" 1 1 click 1
    xdotool key ctrl+w ctrl+l ctrl+w
done
xdotool key ctrl+s
expectResponsive

# --- Back to the first size: the game goes on ----------------------------------
xdotool windowsize "$window" "$windowW" "$windowH"
firstSize() {
    findWindow
    [ "$(xwininfo -id "$window" | awk '/Width:/ { print $NF }')" -eq "$windowW" ]
}
waitUntil "$e2eDeadline" "the window at its first size again" firstSize
expectPlayable
closeAndExpectZero
echo "PASS"
