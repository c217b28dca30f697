#!/usr/bin/env bash
# Faults while the game runs, in the real program: the current tileset gone
# or turned into a folder before it is switched to (the tileset alert, then a
# clean quit with status 0), picture and tileset files cut short (the game
# starts and draws), and signals or a close request at awkward moments (the
# program ends with status 0 in bounded time).
#
#   tests/with-xvfb.sh bash tests/hardening/faults.sh <case>
#   cases: tileset-gone tileset-folder short-files
#          signal-<TERM|INT>-<at-start|drawing|tileset-switch|resizing> close-tileset-switch
source "$(dirname "$0")/game-lib.sh"
case=$1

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
    waitForLine "ALERT Error | Could not open current tileset. | Oh crap..." 10
    waitForExit 10
    [ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after the tileset alert"
    ;;
short-files)
    # 10 and 40 bytes: shorter than the header, and only a few pixels.
    head -c 10 /dev/urandom >"$folder/TileBack.rgb"
    head -c 40 /dev/urandom >"$folder/Background.rgb"
    for set in "$folder"/*.ts; do head -c 40 /dev/urandom >"$set"; done
    startGame
    findWindow
    waitForFirstLoad
    focusGame
    clickTile 5 4 0 0
    sleep 0.5
    shot drawn
    expectAliveFor 1
    closeAndExpectZero 10
    grep -q '^ALERT' "$gameOut" && fail "an alert for short files: $(grep '^ALERT' "$gameOut")"
    ;;
signal-*)
    IFS=- read -r _ signal moment <<<"$case"
    startGame
    case "$moment" in
    at-start) waitForQuitHandlers ;;  # before the window is up
    drawing)
        findWindow
        waitForFirstLoad
        sleep 0.5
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
    waitForExit 10
    [ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after SIG$signal ($moment)"
    ;;
close-tileset-switch)
    startGame
    findWindow
    waitForFirstLoad
    pickTileset 2
    closeAndExpectZero 10
    ;;
*) fail "unknown case $case" ;;
esac
echo "PASS"
