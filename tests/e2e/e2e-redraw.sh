#!/usr/bin/env bash
# With Sync to Display on, the game draws a frame only when something it
# shows has changed. Each thing that changes the picture must still bring a
# frame: a menu closed over the board (the window exposed), a click, a key,
# and a pointer move under the Spotlight. Enlarging the window shows the
# background's colour until the first frame of the new size, never the old
# picture in a corner or black.
#
#   tests/with-xvfb.sh bash tests/e2e/e2e-redraw.sh <application id>
source "$(dirname "$0")/e2e-lib.sh"

columns=5
rows=4

makeGameFolder full
export XDG_CONFIG_HOME=$gameDir/config
mkdir -p "$XDG_CONFIG_HOME/Quillmoth"
printf '[General]\nSyncToDisplay=true\n' >"$XDG_CONFIG_HOME/Quillmoth/$1.conf"
startGame
findWindow
waitForFrame
focusGame

# expectChangeSoon <before> <after> <message>: takes screenshot <after> until
#   it differs from <before>, for up to 10 s.
expectChangeSoon() {
    local n=0
    for _ in $(seq 50); do
        shot "$2"
        n=$(differingPixels "$1" "$2")
        [ "$n" -gt 40 ] && return 0
        sleep 0.2
    done
    fail "$3: only $n pixels changed"
}

# --- A menu closed over the board is drawn away -------------------------------
shot board
menuKeys Right Down  # Options, over the board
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
xdotool key ctrl+s
sleep 0.5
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
waitForExit 10
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"
echo "PASS"
