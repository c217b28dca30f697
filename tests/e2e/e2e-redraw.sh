#!/usr/bin/env bash
# With Sync to Display on, the game draws a frame only when something it
# shows has changed. Each thing that changes the picture must still bring a
# frame: a menu closed over the board (the window exposed), a click, a key,
# and a pointer move under the Spotlight. Enlarging the window shows the
# background's colour until the first frame of the new size, never the old
# picture in a corner or black.
#
#   tests/run-private.sh --xvfb bash tests/e2e/e2e-redraw.sh <application id>
source "$(dirname "$0")/e2e-lib.sh"

columns=5
rows=4

makeGameFolder full
mkdir -p "$XDG_CONFIG_HOME/Quillmoth"
printf '[General]\nSyncToDisplay=true\n' >"$XDG_CONFIG_HOME/Quillmoth/$1.conf"
startGame
findWindow
waitForFrame
focusGame

# expectChangeSoon <before> <after> <message>: takes screenshot <after> until
#   more than 40 pixels of it differ from <before> (an outline is thin).
expectChangeSoon() {
    expectDifferentSoon "$1" "$2" "$3" 40
}

# --- A menu closed over the board is drawn away -------------------------------
shot board
openMenu Right Down  # Options, over the board
expectChangeSoon board menuOpen "the Options menu did not show over the board"
xdotool key Escape Escape
expectSameSoon board menuClosed "the menu stayed on the board after it closed"

# --- A key shows the outline --------------------------------------------------
focusGame
xdotool key Home
expectChangeSoon board outlined "no outline after a key"

# --- A click turns a tile -------------------------------------------------------
shot beforeClick
clickTile $columns $rows 2 1
expectChangeSoon beforeClick clicked "the clicked tile did not turn"

# --- The spots follow the pointer ------------------------------------------------
shot beforeSpots
xdotool key ctrl+s
expectChangeSoon beforeSpots spotsOn "the room did not dim under the Spotlight"
read -r x y <<<"$(tileCentre $columns $rows 0 0)"
xdotool mousemove --sync "$x" "$y"
waitForFrame
shot spotLeft
read -r x y <<<"$(tileCentre $columns $rows 4 3)"
xdotool mousemove --sync "$x" "$y"
expectChangeSoon spotLeft spotRight "the spots did not follow the pointer"
xdotool key ctrl+s

# --- Enlarged, the view shows its background's colour, then the new size ------
waitForFrame
"$RESIZE_WATCH" "$window" "$view" 600 480 || fail "the view showed something else after growing"

"$SEND_CLOSE_REQUEST" "$window"
waitForExit
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"
echo "PASS"
