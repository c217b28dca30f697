#!/usr/bin/env bash
# Long play: the real game plays whole boards by itself through real clicks,
# as a player with a memory would (turn a tile, look at it, remember it,
# pair it when its twin shows up), and between boards changes the board size,
# the options and the tileset, clicks at random while the waves and the spot
# lights are on, and resizes the window down to 1x1 and to a view of no
# height. The game must stay alive, end with status 0 when closed, and keep
# its resident memory flat after a warm-up that visits every size and option.
#
#   tests/with-xvfb.sh bash tests/hardening/soak.sh [seconds, default 60]
#   SOAK_GROWTH_KB: the growth of VmRSS allowed after the warm-up (32768)
#   SOAK_MIN_BOARDS: boards that must be cleared (1); the suite's short run
#     sets 0, since the face reading here loses track of some boards
source "$(dirname "$0")/game-lib.sh"
seconds=${1:-60}
allowedGrowth=${SOAK_GROWTH_KB:-32768}
minimumBoards=${SOAK_MIN_BOARDS:-1}

# --- Looking at the board ------------------------------------------------------
# A cell's signature: the grey levels of a 6x6 grid over the middle of the
# cell, from a screenshot scaled to 10x10 pixels a cell. The face of a tile
# at rest shows the same there wherever it lies.
readonly blocks=10 inner=6

# signatures <shot> <columns> <rows>: prints "column row v1 ... v36" per cell.
signatures() {
    convert "$gameDir/$1.png" -colorspace gray -scale "$(($2 * blocks))x$(($3 * blocks))!" -depth 8 gray:- |
        od -An -v -tu1 -w$(($2 * blocks)) |
        awk -v columns="$2" -v rows="$3" -v b=$blocks -v n=$inner '
            { for (x = 1; x <= NF; x++) grey[NR - 1, x - 1] = $x }
            END {
                skip = (b - n) / 2
                for (r = 0; r < rows; r++) for (c = 0; c < columns; c++) {
                    line = c " " r
                    top = (rows - 1 - r) * b  # row 0 is the bottom row
                    for (y = skip; y < skip + n; y++) for (x = skip; x < skip + n; x++)
                        line = line " " grey[top + y, c * b + x]
                    print line
                }
            }'
}

# distance <signature> <signature>: mean absolute difference of two signatures.
distance() {
    awk -v a="$1" -v b="$2" 'BEGIN {
        n = split(a, x, " "); split(b, y, " "); sum = 0
        for (i = 1; i <= n; i++) sum += (x[i] > y[i] ? x[i] - y[i] : y[i] - x[i])
        printf "%d", sum / n }'
}

# faceOf <column> <row>: a screenshot now, and the signature of that cell.
#   Run inside $(...): a failure here ends the script through fail.
faceOf() {
    shot now
    local face
    face=$(signatures now "$columns" "$rows" | awk -v c="$1" -v r="$2" '$1 == c && $2 == r { $1 = ""; $2 = ""; print }')
    [ "$(wc -w <<<"$face")" -eq $((inner * inner)) ] || fail "no signature of cell $1 $2 in the screenshot"
    echo "$face"
}

# --- Playing a board -----------------------------------------------------------
readonly sameFace=10  # one face differs by a few levels at most, two by 20 or more

# playBoard <columns> <rows>: clears the board; returns 1 when it got lost.
playBoard() {
    columns=$1 rows=$2
    local cells=$((columns * rows)) gone=0 tries=0
    declare -A known=()  # "column row" -> signature of a face seen, not yet paired
    local -a unknown=()
    local c r
    for ((r = 0; r < rows; r++)); do for ((c = 0; c < columns; c++)); do unknown+=("$c $r"); done; done

    while [ "$gone" -lt "$cells" ]; do
        tries=$((tries + 1))
        [ "$tries" -le $((cells * 2)) ] || return 1
        if [ ${#unknown[@]} -eq 0 ]; then
            # Two remembered faces were taken for different ones: look again.
            unknown=("${!known[@]}")
            known=()
        fi
        local first=${unknown[0]}
        unknown=("${unknown[@]:1}")
        # shellcheck disable=SC2086
        clickTile "$columns" "$rows" $first
        sleep 0.45
        local face
        # shellcheck disable=SC2086
        face=$(faceOf $first)

        local twin
        twin=$(twinOf "$face")
        if [ -n "$twin" ]; then
            # shellcheck disable=SC2086
            clickTile "$columns" "$rows" $twin
            unset "known[$twin]"
            sleep 0.8
            gone=$((gone + 2))
            continue
        fi
        if [ ${#unknown[@]} -eq 0 ]; then
            known[$first]=$face
            continue
        fi
        local second=${unknown[0]}
        unknown=("${unknown[@]:1}")
        # shellcheck disable=SC2086
        clickTile "$columns" "$rows" $second
        sleep 0.45
        local secondFace
        # shellcheck disable=SC2086
        secondFace=$(faceOf $second)
        [ -n "${SOAK_DEBUG:-}" ] && echo "soak: $first and $second differ by $(distance "$face" "$secondFace")"
        if [ "$(distance "$face" "$secondFace")" -le $sameFace ]; then
            sleep 0.45  # the pair vanishes by itself
            gone=$((gone + 2))
            continue
        fi
        known[$first]=$face
        twin=$(twinOf "$secondFace")
        if [ -n "$twin" ]; then
            # Its twin turns the open two back; then the second once more.
            # shellcheck disable=SC2086
            clickTile "$columns" "$rows" $twin
            sleep 0.45
            # shellcheck disable=SC2086
            clickTile "$columns" "$rows" $second
            unset "known[$twin]"
            sleep 0.8
            gone=$((gone + 2))
        else
            known[$second]=$secondFace
        fi
    done
    return 0
}

# twinOf <signature>: the remembered cell showing that face, if any.
twinOf() {
    local cell best="" bestDistance=$sameFace d
    for cell in "${!known[@]}"; do
        d=$(distance "$1" "${known[$cell]}")
        if [ "$d" -le "$bestDistance" ]; then
            best=$cell
            bestDistance=$d
        fi
    done
    echo "$best"
}

# --- Between boards --------------------------------------------------------------
# mischief: options, random clicks, a tileset switch and resizes, then back
#   to a plain board of the first size.
mischief() {
    xdotool key ctrl+w ctrl+s
    for _ in $(seq 12); do
        xdotool mousemove --sync $((viewX + RANDOM % viewW)) $((viewY + RANDOM % viewH)) click 1
    done
    pickTileset $((RANDOM % setCount + 1))
    for size in "1 1" "$windowW 10" "$windowW 20" "$((windowW * 2)) $((windowH * 2))"; do
        # shellcheck disable=SC2086
        xdotool windowsize "$window" $size
        sleep 0.2
        xdotool mousemove --window "$window" 1 1 click 1
    done
    xdotool key ctrl+l ctrl+m
    xdotool windowsize "$window" "$windowW" "$windowH"
    xdotool key ctrl+w ctrl+s
    sleep 0.3
    findWindow
}

# freshBoard <key> <columns> <rows>: deals a board; keeps its look as "fresh".
freshBoard() {
    focusGame
    xdotool key "$1"
    sleep 0.5
    shot fresh-$2x$3
}

makeGameFolder full
startGame
findWindow
waitForFirstLoad
focusGame
setCount=$(tilesetLines | wc -l)
read -r windowW windowH < <(xwininfo -id "$window" | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h }')

# Warm-up: every size, both options, a tileset switch, the mischief once.
for key in ctrl+l ctrl+m ctrl+n; do xdotool key "$key"; sleep 0.3; done
mischief
freshBoard ctrl+n 5 4
residentStart=$(residentKilobytes)
started=$SECONDS

boards=0 lost=0 rounds=0
sizes=("ctrl+n 5 4" "ctrl+n 5 4" "ctrl+m 6 6" "ctrl+n 5 4" "ctrl+l 8 8")
while [ $((SECONDS - started)) -lt "$seconds" ]; do
    # shellcheck disable=SC2086
    set -- ${sizes[$((rounds % ${#sizes[@]}))]}
    rounds=$((rounds + 1))
    freshBoard "$1" "$2" "$3"
    if playBoard "$2" "$3"; then
        sleep 0.3
        shot dealt  # the last pair gone: a new board of that size at once
        if [ "$(differingPixels "fresh-$2x$3" dealt)" -eq 0 ]; then
            boards=$((boards + 1))
        else
            lost=$((lost + 1))
        fi
    else
        lost=$((lost + 1))
    fi
    expectAliveFor 0
    mischief
done

residentEnd=$(residentKilobytes)
echo "soak: $((SECONDS - started)) s, $boards boards cleared, $lost boards lost track of, $rounds rounds"
echo "soak: VmRSS $residentStart kB after warm-up, $residentEnd kB at the end"
closeAndExpectZero 20
[ "$boards" -ge "$minimumBoards" ] || fail "$boards boards cleared, $minimumBoards wanted"
[ "$residentEnd" -le $((residentStart + allowedGrowth)) ] ||
    fail "resident memory grew from $residentStart kB to $residentEnd kB"
echo "PASS"
