#!/usr/bin/env bash
# Plays the real game from the keyboard alone: menu keys still work the menus
# and show no cursor, the outline appears after a key and goes with the
# pointer, Space plays a pair, and a whole board is cleared by keys (faces
# told apart from screenshots) until the next deal shows.
#
#   tests/with-xvfb.sh bash tests/e2e/e2e-keys.sh
source "$(dirname "$0")/e2e-lib.sh"

columns=5
rows=4

makeGameFolder full
startGame
findWindow

# Cells of 60 by 60 pixels: every tile of a face then looks the same to the
# pixel wherever it lies.
windowH=$(xwininfo -id "$window" | awk '/Height:/ { print $NF }')
xdotool windowsize --sync "$window" 300 $((windowH - viewH + 240))
sleep 0.5
findWindow
[ "$viewW" -eq 300 ] && [ "$viewH" -eq 240 ] || fail "view is ${viewW}x${viewH} after resizing, not 300x240"
waitForFrame
focusGame
sleep 0.5
shot start

# --- Menu keys go to the menus, not to the board ------------------------------
menuKeys Down  # opens "New Game"
sleep 0.3
xdotool key Down Return  # "Medium (6x6)"
sleep 0.5
shot menuMedium
xdotool key ctrl+m
sleep 0.5
shot keyMedium
expectDifferent start menuMedium "the menu keys did not deal a 6x6 board"
expectSame keyMedium menuMedium "the menu keys showed a cursor or played the board"
xdotool key ctrl+n
sleep 0.5

# --- The outline: after a key, until the pointer moves ------------------------
shot plain
expectSame start plain "a new 5x4 board"
xdotool key Home  # on the top-left tile already: only shows the cursor
sleep 0.4
shot outlined
expectDifferent plain outlined "no outline after a key" 40
tileShot plain $columns $rows 4 0
tileShot outlined $columns $rows 4 0
expectSame plain-4-0 outlined-4-0 "a tile far from the cursor changed"
# movePointer: the pointer moves over the middle of the view.
movePointer() {
    local x y
    read -r x y <<<"$(tileCentre $columns $rows 2 2)"
    xdotool mousemove --sync "$x" "$y" mousemove --sync "$((x + 3))" "$y"
    sleep 0.4
}

movePointer
shot pointerMoved
expectSame plain pointerMoved "the outline did not go when the pointer moved"

# The same with the keyboard focus on the GL view's own window.
xdotool windowfocus --sync "$view"
xdotool key Home
sleep 0.4
shot viewFocused
expectSame outlined viewFocused "a key with the focus on the GL view"
movePointer
focusGame

# --- Keys alone ------------------------------------------------------------------
cursorColumn=0
cursorRow=$((rows - 1))

# goTo <column> <row>: the arrows, Home and End from where the cursor is.
goTo() {
    local keys=()
    if [ "$1" -eq 0 ]; then
        keys+=(Home)
    elif [ "$1" -eq $((columns - 1)) ]; then
        keys+=(End)
    else
        local k
        for ((k = cursorColumn; k < $1; k++)); do keys+=(Right); done
        for ((k = cursorColumn; k > $1; k--)); do keys+=(Left); done
    fi
    local k
    for ((k = cursorRow; k < $2; k++)); do keys+=(Up); done
    for ((k = cursorRow; k > $2; k--)); do keys+=(Down); done
    xdotool key "${keys[@]}"
    cursorColumn=$1
    cursorRow=$2
}

# faceShot <shot> <column> <row>: the middle of one tile, 36 pixels a side.
faceShot() {
    local x y
    read -r x y <<<"$(tileCentre $columns $rows "$2" "$3")"
    convert "$gameDir/$1.png" -crop "36x36+$((x - viewX - 18))+$((y - viewY - 18))" +repage \
        "$gameDir/face-$2-$3.png"
}

# sameFace <column-row> <column-row>: the two face shots match. Two tiles of
#   one face differ in no pixel here; two faces in hundreds.
sameFace() {
    local n
    n=$(compare -metric AE -fuzz 8% "$gameDir/face-$1.png" "$gameDir/face-$2.png" null: 2>&1 |
        awk '{ print int($1) }')
    [ "$n" -le 10 ]
}

# A pair: Space here, Enter one to the right; both turn. The pointer hid the
# outline, so the first key only shows it.
xdotool key Home
sleep 0.4
xdotool key space
sleep 0.7
goTo 1 $((rows - 1))
xdotool key Return
sleep 0.7
shot pair
for cell in "0 $((rows - 1))" "1 $((rows - 1))"; do
    tileShot plain $columns $rows $cell
    tileShot pair $columns $rows $cell
done
expectDifferent "plain-0-$((rows - 1))" "pair-0-$((rows - 1))" "Space did not turn the cursor's tile"
expectDifferent "plain-1-$((rows - 1))" "pair-1-$((rows - 1))" "Enter did not turn the cursor's tile"
tileShot pair $columns $rows 4 0
expectSame plain-4-0 pair-4-0 "a tile the keys did not play changed"

# --- A whole board: look at every face, then play the pairs ---------------------
# Turning up a tile turns back the two before it, so each face is seen alone.
# A tile whose pair matched while we looked is gone and looks like no other.
xdotool key ctrl+n
sleep 0.5
for ((row = rows - 1; row >= 0; row--)); do
    for ((column = 0; column < columns; column++)); do
        goTo $column $row
        xdotool key space
        sleep 0.7
        shot look
        faceShot look $column $row
    done
done

cells=()
for ((row = rows - 1; row >= 0; row--)); do
    for ((column = 0; column < columns; column++)); do cells+=("$column-$row"); done
done
pairs=()
declare -A paired=()
for ((i = 0; i < ${#cells[@]}; i++)); do
    [ -n "${paired[${cells[i]}]:-}" ] && continue
    for ((j = i + 1; j < ${#cells[@]}; j++)); do
        [ -n "${paired[${cells[j]}]:-}" ] && continue
        if sameFace "${cells[i]}" "${cells[j]}"; then
            pairs+=("${cells[i]} ${cells[j]}")
            paired[${cells[i]}]=1
            paired[${cells[j]}]=1
            break
        fi
    done
done
[ ${#pairs[@]} -ge 6 ] || fail "only ${#pairs[@]} pairs told apart from the screenshots"

# The last two tiles looked at are still face up: start each pair on the
# other tile, and let a tile turned back finish before it is played.
for pair in "${pairs[@]}"; do
    read -r first second <<<"$pair"
    goTo "${first%-*}" "${first#*-}"
    xdotool key space
    sleep 0.4
    goTo "${second%-*}" "${second#*-}"
    xdotool key space
    sleep 0.9
done

# Every pair gone deals a new board at once: all face down, as at the start.
# The pointer hides the outline; under a sanitizer the last key may still be
# on its way and show it again, so the pointer moves before every look.
expectSameSoon plain cleared "the board played by keys was not cleared and dealt again" movePointer

"$SEND_CLOSE_REQUEST" "$window"
waitForExit 10
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"
echo "PASS"
