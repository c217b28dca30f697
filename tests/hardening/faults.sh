#!/usr/bin/env bash
# Faults while the game runs, in the real program: the current tileset gone
# or turned into a folder before it is switched to (the tileset alert, then a
# clean quit with status 0), picture and tileset files cut short (the game
# starts and draws what they hold), and signals or a close request at
# awkward moments (the program ends with status 0 in bounded time).
#
#   tests/run-private.sh --xvfb bash tests/hardening/faults.sh <case>
#   cases: tileset-gone tileset-folder short-files
#          signal-<TERM|INT>-<at-start|drawing|tileset-switch|resizing> close-tileset-switch
source "$(dirname "$0")/game-lib.sh"
case=$1

# meanGrey <shot>: the mean grey level of a screenshot, 0 to 255.
meanGrey() {
    convert "$gameDir/$1.png" -colorspace gray -format '%[fx:int(255 * mean + 0.5)]' info: ||
        fail "no grey level of $1"
}

makeGameFolder full
folder=$gameDir/game

case "$case" in
tileset-gone | tileset-folder)
    startGame
    findWindow
    waitForFirstLoad
    second=$(tilesetLines | sed -n 2p)
    [ -n "$second" ] || fail "the game folder holds only one tileset"
    rm -f "$folder/$second"
    [ "$case" = tileset-folder ] && mkdir "$folder/$second"
    pickTileset 2
    waitForLine "ALERT Error | Could not open current tileset. | Oh crap..."
    waitForExit
    [ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after the tileset alert"
    ;;
short-files)
    # The background shorter than its header, the tilesets with only a few
    # pixels, and the tile back cut after its first 64 rows, which are white:
    # what is missing reads as black, so the tiles show a white lower half.
    head -c 10 /dev/urandom >"$folder/Background.rgb"
    for set in "$folder"/*.ts; do head -c 40 /dev/urandom >"$set"; done
    { head -c 32 /dev/urandom; head -c $((128 * 64 * 3)) /dev/zero | tr '\0' '\377'; } >"$folder/TileBack.rgb"
    startGame
    findWindow
    waitForFirstLoad
    focusGame
    waitForFrame
    clickTile 5 4 0 0
    # The board is drawn: a face-down tile shows its white half, and the
    # clicked one, once face up, is darkened by its (almost black) picture.
    faceShown() {
        shot drawn
        tileShot drawn 5 4 0 0
        tileShot drawn 5 4 1 0
        down=$(meanGrey drawn-1-0) up=$(meanGrey drawn-0-0)
        [ "$down" -ge 40 ] && [ "$up" -le $((down - 25)) ]
    }
    succeedsWithin "$e2eDeadline" faceShown
    [ "$down" -ge 40 ] || fail "no tile drawn: a face-down tile has a mean grey of $down"
    [ "$up" -le $((down - 25)) ] || fail "the clicked tile shows no face: mean grey $up, face down $down"
    expectResponsive
    closeAndExpectZero
    grep -q '^ALERT Error' "$gameOut" && fail "an alert for short files: $(grep '^ALERT Error' "$gameOut")"
    ;;
signal-*)
    IFS=- read -r _ signal moment <<<"$case"
    startGame
    case "$moment" in
    at-start) waitForQuitHandlers ;;  # before the window is up
    drawing)
        findWindow
        waitForFirstLoad
        waitForFrame  # the game thread draws the board
        ;;
    tileset-switch)
        findWindow
        waitForFirstLoad
        pickTileset 2
        ;;
    resizing)
        findWindow
        waitForFirstLoad
        xdotool windowsize "$window" 600 500
        ;;
    *) fail "unknown moment $moment" ;;
    esac
    kill -s "$signal" "$gamePid"
    waitForExit
    [ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after SIG$signal ($moment)"
    ;;
close-tileset-switch)
    startGame
    findWindow
    waitForFirstLoad
    pickTileset 2
    closeAndExpectZero
    ;;
*) fail "unknown case $case" ;;
esac
echo "PASS"
