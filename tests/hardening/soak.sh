#!/usr/bin/env bash
# Long play: the real game plays whole boards by itself through real clicks,
# as a player with a memory would (turn a tile, look at it, remember it,
# pair it when its twin shows up), and between boards changes the board size,
# the options and the tileset, clicks at random while the waves and the spot
# lights are on, and resizes the window down to 1x1 and to a view of no
# height. The game must stay alive, end with status 0 when closed, and keep
# its resident memory flat after a warm-up that visits every size and option.
#
#   tests/run-private.sh --xvfb bash tests/hardening/soak.sh [seconds, default 60]
#   SOAK_GROWTH_KB: the growth of VmRSS allowed after the warm-up (32768)
#   SOAK_MIN_BOARDS: boards that must be cleared (1)
#   SOAK_MAX_LOST: boards the face reading may lose track of (1)
#
# The faces are read from screenshots of a view of 240 by 240 pixels, where
# every cell of every board size is a whole number of pixels, so that two
# tiles of one face look the same to the pixel wherever they lie; every look
# waits for the board to be at rest first.
source "$(dirname "$0")/game-lib.sh"
seconds=${1:-60}
allowedGrowth=${SOAK_GROWTH_KB:-32768}
minimumBoards=${SOAK_MIN_BOARDS:-1}
maximumLost=${SOAK_MAX_LOST:-1}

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

# cellOf <shot> <column> <row>: the signature of that cell in a screenshot.
cellOf() {
    signatures "$1" "$columns" "$rows" | awk -v c="$2" -v r="$3" '$1 == c && $2 == r { $1 = ""; $2 = ""; print }'
}

# settledFaceOf <column> <row>: once the board is at rest (the same picture
#   twice, a fifth of a second apart) and that cell no longer shows the face
#   down it had in the fresh deal, the cell's signature; "dealt" once the
#   board looks freshly dealt again. Run inside $(...): a failure here ends
#   the script through fail.
settledFaceOf() {
    local deadline=$((SECONDS + e2eDeadline)) face down
    down=$(cellOf "fresh-${columns}x$rows" "$1" "$2")
    rm -f "$gameDir/settle-last.png"
    while :; do
        shot settle
        if [ -f "$gameDir/settle-last.png" ] && [ "$(differingPixels settle settle-last)" -eq 0 ]; then
            # The last pair gone, a new board is dealt at once: all face down.
            if [ "$(differingPixels settle "fresh-${columns}x$rows")" -eq 0 ]; then
                echo dealt
                return 0
            fi
            face=$(cellOf settle "$1" "$2")
            [ "$(wc -w <<<"$face")" -eq $((inner * inner)) ] || fail "no signature of cell $1 $2 in the screenshot"
            if [ "$(distance "$face" "$down")" -gt "$sameFace" ]; then
                echo "$face"
                return 0
            fi
        fi
        [ "$SECONDS" -le "$deadline" ] || fail "cell $1 $2 did not settle after its click"
        mv "$gameDir/settle.png" "$gameDir/settle-last.png"
        sleep 0.2
    done
}

# play <column> <row>: clicks the tile and prints its settled face.
play() {
    clickTile "$columns" "$rows" "$1" "$2"
    settledFaceOf "$1" "$2"
}

# --- Playing a board -----------------------------------------------------------
readonly sameFace=2  # one face looks the same to the pixel; two differ by 10 levels or more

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
        local face
        # shellcheck disable=SC2086
        face=$(play $first)

        local twin
        twin=$(twinOf "$face")
        if [ -n "$twin" ]; then
            # shellcheck disable=SC2086
            play $twin >/dev/null  # settles once the pair has gone
            unset "known[$twin]"
            gone=$((gone + 2))
            continue
        fi
        if [ ${#unknown[@]} -eq 0 ]; then
            known[$first]=$face
            continue
        fi
        local second=${unknown[0]}
        unknown=("${unknown[@]:1}")
        local secondFace
        # shellcheck disable=SC2086
        secondFace=$(play $second)
        # A pair vanishes by itself before the board comes to rest: then the
        # first tile no longer shows the face it showed.
        local firstNow
        # shellcheck disable=SC2086
        firstNow=$(cellOf settle $first)
        [ -n "${SOAK_DEBUG:-}" ] && echo "soak: $first and $second differ by $(distance "$face" "$secondFace")"
        if [ "$(distance "$face" "$firstNow")" -gt $sameFace ]; then
            gone=$((gone + 2))
            continue
        fi
        known[$first]=$face
        twin=$(twinOf "$secondFace")
        if [ -n "$twin" ]; then
            # Its twin turns the open two back; then the second once more.
            # shellcheck disable=SC2086
            play $twin >/dev/null
            # shellcheck disable=SC2086
            play $second >/dev/null
            unset "known[$twin]"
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
        [ -n "${SOAK_DEBUG:-}" ] && echo "soak: distance to $cell: $d" >&2
        if [ "$d" -le "$bestDistance" ]; then
            best=$cell
            bestDistance=$d
        fi
    done
    echo "$best"
}

# expectSameQuietly <a> <b>: a screenshot <b> now matches <a>.
expectSameQuietly() {
    shot "$2"
    [ "$(differingPixels "$1" "$2")" -eq 0 ]
}

# --- Between boards --------------------------------------------------------------
# mischief: options, random clicks, a tileset switch and resizes, then back
#   to a plain board of the reading size. The pauses pace the input, so that
#   each size sees some motion; they check nothing.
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
    xdotool key ctrl+w ctrl+s
    setReadingSize
}

# setReadingSize: the view at 240 by 240 pixels, and its place.
setReadingSize() {
    xdotool windowsize "$window" "$windowW" "$windowH"
    readingSize() {
        findWindow
        [ "$viewW" -eq 240 ] && [ "$viewH" -eq 240 ]
    }
    waitUntil "$e2eDeadline" "a view of 240x240 (now ${viewW}x$viewH)" readingSize
}

# freshBoard <key> <columns> <rows>: deals a board; keeps its look as "fresh"
#   once everything sent before has been handled and the board is at rest.
freshBoard() {
    focusGame
    xdotool key "$1"
    askReport
    waitForFrame
    mv "$gameDir/frame-last.png" "$gameDir/fresh-$2x$3.png"
}

makeGameFolder full
startGame
findWindow
waitForFirstLoad
focusGame
setCount=$(tilesetLines | wc -l)
read -r windowW windowH < <(xwininfo -id "$window" | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h }')
windowW=$((windowW - viewW + 240)) windowH=$((windowH - viewH + 240))
setReadingSize

# Warm-up: every size, both options, a tileset switch, the mischief once.
xdotool key ctrl+l ctrl+m ctrl+n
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
    # The last pair gone: a new board of that size at once.
    if playBoard "$2" "$3" && succeedsWithin "$e2eDeadline" expectSameQuietly "fresh-$2x$3" dealt; then
        boards=$((boards + 1))
    else
        lost=$((lost + 1))
    fi
    expectResponsive
    mischief
done

residentEnd=$(residentKilobytes)
echo "soak: $((SECONDS - started)) s, $boards boards cleared, $lost boards lost track of, $rounds rounds"
echo "soak: VmRSS $residentStart kB after warm-up, $residentEnd kB at the end"
closeAndExpectZero
[ "$boards" -ge "$minimumBoards" ] || fail "$boards boards cleared, $minimumBoards wanted"
[ "$lost" -le "$maximumLost" ] || fail "lost track of $lost boards, at most $maximumLost allowed"
[ "$residentEnd" -le $((residentStart + allowedGrowth)) ] ||
    fail "resident memory grew from $residentStart kB to $residentEnd kB"
echo "PASS"
