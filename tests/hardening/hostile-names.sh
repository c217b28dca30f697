#!/usr/bin/env bash
# Tilesets with hostile names in the real program: '%' and format letters,
# quotes, spaces, a newline, bytes that are not UTF-8, '&', the longest name
# a folder can hold (255 characters, stored as 252), and more than 32 sets.
# Every name is printed literally, every item of the Tileset menu loads
# exactly its file, and the game ends with status 0. The longest name can
# only be listed: its path cannot fit, which the game says before it quits.
#
#   tests/run-private.sh --xvfb bash tests/hardening/hostile-names.sh <hostile|longest|many>
source "$(dirname "$0")/game-lib.sh"
case=$1

makeGameFolder full
folder=$gameDir/game
sample=$gameDir/sample.ts
cp "$(ls "$folder"/*.ts | head -n 1)" "$sample"
leaves=()
case "$case" in
hostile)
    leaves=("100%s %n%%.ts" "it's \"q\".ts" "with  space.ts" $'new\nline.ts' $'\xff\xfe\xc3(.ts'
        "R&D.ts")
    ;;
longest)
    # 255 characters: listed as 252, but no folder leaves room for its path.
    leaves=("$(printf 'L%.0s' $(seq 252)).ts")
    ;;
many)
    for i in $(seq 40); do leaves+=("set $i%d.ts"); done
    ;;
*) fail "unknown case $case" ;;
esac
rm -f "$folder"/*.ts
for leaf in "${leaves[@]}"; do cp "$sample" "$folder/$leaf"; done

startGame
waitForLine "Done."
listed=$(grep -ac $'^\t' "$gameOut")
expected=${#leaves[@]}
[ "$expected" -gt 32 ] && expected=32
[ "$listed" -eq "$expected" ] || fail "$listed tilesets listed, not $expected"
for leaf in "${leaves[@]}"; do
    grep -aqzF -- $'\t'"$leaf"$'\n' "$gameOut" || fail "the console does not show '$leaf' literally"
done
if [ "$case" = longest ]; then
    waitForLine "ALERT Error | Could not open current tileset. | Oh crap..."
    waitForExit
    [ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus"
    grep -aqF "longer than 255 characters" "$gameDir/errors.txt" || fail "no word of the long path"
    echo "PASS"
    exit 0
fi
findWindow

# Every item of the menu, in turn; each loads one listed file, printed literally.
for n in $(seq "$expected"); do
    before=$(wc -c <"$gameOut")
    pickTileset "$n"
    waitUntil "$e2eDeadline" "a line for menu item $n" eval '[ "$(wc -c <"$gameOut")" -gt "$before" ]'
    loaded=$(tail -c +$((before + 1)) "$gameOut")
    found=""
    for leaf in "${leaves[@]}"; do
        [ "$loaded" = "$folder/$leaf" ] && found=$leaf
    done
    [ -n "$found" ] || fail "menu item $n loaded '$loaded', no tileset of the folder"
    grep -aq '^ALERT' "$gameOut" && fail "an alert: $(grep -a '^ALERT' "$gameOut")"
done
expectResponsive
closeAndExpectZero
echo "PASS"
