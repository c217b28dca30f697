#!/usr/bin/env bash
# The game in a folder whose path does not fit its 256-byte fields: nothing
# is read past them, the program says why, shows its alerts and ends with
# status 0. "too-deep": the folder itself is longer than 255 characters.
# "tileset-too-long": the folder and the pictures fit, the path of the
# tileset does not.
#
#   tests/run-private.sh --xvfb bash tests/hardening/deep-folder.sh <too-deep|tileset-too-long>
source "$(dirname "$0")/game-lib.sh"
case=$1

makeGameFolder full
# deepen <length>: moves the game into a folder whose path is about that long.
deepen() {
    local deep=$gameDir/game
    while [ ${#deep} -lt $(($1 - 50)) ]; do deep=$deep/$(printf 'd%.0s' $(seq 48)); done
    deep=$deep/$(printf 'e%.0s' $(seq $(($1 - ${#deep} - 2))))
    mkdir -p "$deep"
    mv "$gameDir/game/"{kalvento,*.rgb,*.ts} "$deep/"
    gameDir=$gameDir deepGame=$deep
}
# startDeepGame: the game from its deep folder (startGame runs game/kalvento).
startDeepGame() {
    KALVENTO_AUTOMATION=1 LD_PRELOAD="${KALVENTO_PRELOAD:-}" "$deepGame/kalvento" \
        >"$gameOut" 2>"$gameDir/errors.txt" &
    gamePid=$!
}

case "$case" in
too-deep)
    deepen 300
    startDeepGame
    waitForExit
    [ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus"
    grep -qF "longer than 255 characters" "$gameDir/errors.txt" || fail "no word of the long path"
    for text in "No tilesets found" "Could not find Tile Back texture." "Could not find Background texture."; do
        grep -qF "ALERT Error | $text" "$gameOut" || fail "no alert '$text'"
    done
    ;;
tileset-too-long)
    deepen 230  # + "Background.rgb" fits in 255, + a 40-character tileset name does not
    for set in "$deepGame"/*.ts; do mv "$set" "$deepGame/$(printf 'T%.0s' $(seq 40)).ts"; break; done
    rm -f "$deepGame"/[!T]*.ts
    startDeepGame
    waitForLine "ALERT Error | Could not open current tileset. | Oh crap..."
    waitForExit
    [ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus"
    grep -qF "longer than 255 characters" "$gameDir/errors.txt" || fail "no word of the long path"
    ;;
*) fail "unknown case $case" ;;
esac
echo "PASS"
