# Helpers shared by the end-to-end tests: a private game folder, the running
# game with its console captured, its window and GL view on the test's X
# server, a window manager, its menus, and screenshots of the view. Sourced
# by the test scripts, which run under tests/run-private.sh --xvfb: the game
# keeps its settings in the runner's private XDG_CONFIG_HOME and finds no
# tilesets of a player's own in its XDG_DATA_HOME: every game a test
# starts finds what the test's earlier games left there, as a player's next
# run does, and nothing of the user who runs the tests.
#
# Every check waits for its condition with a deadline (waitUntil), never for
# a time: a loaded two-core machine may take seconds for what takes
# milliseconds here.
#
# The tests expect KALVENTO_EXE (the built game), KALVENTO_ASSETS (the folder
# with the generated pictures) and SEND_CLOSE_REQUEST in the environment;
# KALVENTO_PRELOAD, if set, is preloaded into the game alone.

set -u

# Started by hand without the runner, the game would read and write the
# settings of whoever runs the test.
if [ -z "${KALVENTO_TEST_PRIVATE:-}" ]; then
    echo "run the end-to-end tests through tests/run-private.sh (ctest does)" >&2
    exit 2
fi

# Seconds any one wait may take before the test fails.
readonly e2eDeadline=${E2E_DEADLINE:-30}

gameDir=""
gamePid=""
gameOut=""
window=""
view=""
windowManagerPid=""

# fail <message>: ends the test. Called in a subshell (inside $(...), a
#   pipeline), it ends the script too, which leaves through its EXIT trap.
fail() {
    echo "FAIL: $*" >&2
    if [ "$BASHPID" != "$$" ]; then
        kill -TERM "$$"
        exit 1
    fi
    if [ -n "$gameOut" ] && [ -f "$gameOut" ]; then
        echo "--- console of the game ---" >&2
        cat "$gameOut" >&2
        echo "--- its standard error ---" >&2
        cat "$gameDir/errors.txt" >&2
    fi
    exit 1
}
trap 'exit 1' TERM

# waitUntil <seconds> <what> <command...>: runs the command every tenth of a
#   second until it succeeds; fails the test if it has not after that long.
waitUntil() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -le "$deadline" ] || fail "$what: not within $seconds s"
        sleep 0.1
    done
}

# succeedsWithin <seconds> <command...>: the same, but only says whether it did.
succeedsWithin() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -le "$deadline" ] || return 1
        sleep 0.1
    done
}

cleanUp() {
    if [ -n "$gamePid" ] && kill -0 "$gamePid" 2>/dev/null; then
        kill -KILL "$gamePid" 2>/dev/null
    fi
    if [ -n "$windowManagerPid" ]; then
        kill "$windowManagerPid" 2>/dev/null
        wait "$windowManagerPid" 2>/dev/null
    fi
    [ -n "$gameDir" ] && rm -rf "$gameDir"
}
trap cleanUp EXIT

# makeGameFolder <what>: a fresh folder holding a copy of the game and, for
#   "full", both pictures and the tilesets; for "no-tilesets", the pictures
#   only; for "empty", nothing else. Pictures not generated yet are made here.
makeGameFolder() {
    gameDir=$(mktemp -d "${TMPDIR:-/tmp}/kalvento-e2e.XXXXXX")
    gameOut="$gameDir/console.txt"
    mkdir "$gameDir/game"
    cp "$KALVENTO_EXE" "$gameDir/game/kalvento"
    case "$1" in
    full)
        copyOrMake TileBack.rgb 49184
        copyOrMake Background.rgb 196640
        local sets
        sets=$(ls "$KALVENTO_ASSETS"/*.ts 2>/dev/null)
        if [ -n "$sets" ]; then
            cp $sets "$gameDir/game/"
        else
            head -c 131104 /dev/urandom >"$gameDir/game/Shapes.ts"
            head -c 131104 /dev/urandom >"$gameDir/game/Letters.ts"
        fi
        ;;
    no-tilesets)
        copyOrMake TileBack.rgb 49184
        copyOrMake Background.rgb 196640
        ;;
    empty) ;;
    *) fail "unknown folder kind $1" ;;
    esac
}

copyOrMake() {
    if [ -f "$KALVENTO_ASSETS/$1" ]; then
        cp "$KALVENTO_ASSETS/$1" "$gameDir/game/$1"
    else
        head -c "$2" /dev/urandom >"$gameDir/game/$1"
    fi
}

# startGame [alerts-shown]: runs the game from its folder with alerts printed,
#   not shown, or shown as the player sees them.
startGame() {
    local automation=1
    [ "${1:-}" = "alerts-shown" ] && automation=0
    KALVENTO_AUTOMATION=$automation LD_PRELOAD="${KALVENTO_PRELOAD:-}" \
        "$gameDir/game/kalvento" >"$gameOut" 2>"$gameDir/errors.txt" &
    gamePid=$!
}

gameEnded() {
    ! kill -0 "$gamePid" 2>/dev/null
}

# waitForExit [seconds]: waits for the game to end; sets gameStatus.
waitForExit() {
    waitUntil "${1:-$e2eDeadline}" "the end of the game" gameEnded
    wait "$gamePid"
    gameStatus=$?
    gamePid=""
}

# waitForLine <fixed text> [seconds]: waits until a console line holds the text.
waitForLine() {
    waitUntil "${2:-$e2eDeadline}" "a console line with '$1'" grep -aqF -- "$1" "$gameOut"
}

# countLines <fixed text>: how many console lines hold the text.
countLines() {
    grep -acF -- "$1" "$gameOut" 2>/dev/null || true
}

# findWindow: sets window (the top-level "Kalvento") and view (the GL window
#   inside it) with viewX, viewY, viewW, viewH, its place on the screen.
findWindow() {
    # A short-lived Qt window can vanish while xdotool looks at it (BadWindow),
    # which ends that search: look again until the deadline.
    waitUntil "$e2eDeadline" "a window named Kalvento" gameWindowShown
    view=$(xwininfo -id "$window" -tree | awk '$1 ~ /^0x/ { print $1; exit }')
    [ -n "$view" ] || fail "the window holds no GL view"
    local info
    info=$(xwininfo -id "$view")
    viewX=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
    viewY=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
    viewW=$(awk '/Width:/ { print $NF }' <<<"$info")
    viewH=$(awk '/Height:/ { print $NF }' <<<"$info")
}

gameWindowShown() {
    window=$(xdotool search --onlyvisible --name '^Kalvento$' 2>/dev/null | head -n 1)
    [ -n "$window" ]
}

# tileCentre <columns> <rows> <column> <row>: screen x and y of that tile's
#   centre. The board fills the view; row 0 is the bottom row.
tileCentre() {
    local x=$((viewX + (2 * $3 + 1) * viewW / (2 * $1)))
    local y=$((viewY + (2 * ($2 - 1 - $4) + 1) * viewH / (2 * $2)))
    echo "$x $y"
}

# clickTile <columns> <rows> <column> <row>
clickTile() {
    # mousemove --sync waits for a motion event, which never comes when the
    # pointer is already there: step off the spot first.
    local x y
    read -r x y <<<"$(tileCentre "$@")"
    xdotool mousemove --sync "$((x + 1))" "$y" mousemove --sync "$x" "$y" click 1
}

# shot <name>: a screenshot of the GL view into the game folder.
shot() {
    import -window "$view" "$gameDir/$1.png" || fail "no screenshot of the view"
}

# waitForFrame: waits until the view shows a board at rest: many colours, and
#   the same picture twice in a row. A slow start (a sanitizer, a loaded
#   machine) may take seconds; the board must not be animated.
waitForFrame() {
    rm -f "$gameDir/frame-last.png"
    waitUntil "$e2eDeadline" "a board at rest in the view" boardAtRest
}

boardAtRest() {
    local atRest=1
    shot frame-now
    [ "$(identify -format %k "$gameDir/frame-now.png")" -gt 16 ] && [ -f "$gameDir/frame-last.png" ] &&
        [ "$(differingPixels frame-now frame-last)" -eq 0 ] && atRest=0
    mv "$gameDir/frame-now.png" "$gameDir/frame-last.png"
    return $atRest
}

# differingPixels <a> <b>: how many pixels of two screenshots differ. Two
#   shots that cannot be compared (one missing, of other sizes) fail the test.
differingPixels() {
    local out status=0 count
    out=$(compare -metric AE "$gameDir/$1.png" "$gameDir/$2.png" null: 2>&1) || status=$?
    # compare exits with 1 when the pictures differ, 2 when it could not
    # compare them; the count is the last thing it prints.
    count=$(tail -n 1 <<<"$out")
    [ "$status" -le 1 ] && [[ "$count" =~ ^[0-9][0-9.e+]*$ ]] || fail "cannot compare $1 with $2: $out"
    awk '{ print int($1) }' <<<"$count"
}

expectSame() {
    local n
    n=$(differingPixels "$1" "$2")
    [ "$n" -eq 0 ] || fail "$3: $n pixels differ between $1 and $2"
}

# expectSameSoon <a> <b> <message> [command...]: runs the command, if any,
#   and takes screenshot <b> until it matches <a>, so the end of an
#   animation, or input handled late on a loaded machine, is no failure.
expectSameSoon() {
    local deadline=$((SECONDS + e2eDeadline)) n
    while :; do
        [ $# -gt 3 ] && "${@:4}"
        shot "$2"
        n=$(differingPixels "$1" "$2")
        [ "$n" -eq 0 ] && return 0
        [ "$SECONDS" -le "$deadline" ] || fail "$3: $n pixels differ between $1 and $2"
        sleep 0.2
    done
}

# expectDifferentSoon <a> <b> <message> [least pixels]: takes screenshot <b>
#   until more than that many pixels (100) differ from <a>.
expectDifferentSoon() {
    local deadline=$((SECONDS + e2eDeadline)) n
    while :; do
        shot "$2"
        n=$(differingPixels "$1" "$2")
        [ "$n" -gt "${4:-100}" ] && return 0
        [ "$SECONDS" -le "$deadline" ] || fail "$3: only $n pixels differ between $1 and $2"
        sleep 0.2
    done
}

expectDifferent() {
    local n
    n=$(differingPixels "$1" "$2")
    [ "$n" -gt "${4:-100}" ] || fail "$3: only $n pixels differ between $1 and $2"
}

# focusGame: gives the window the keyboard, as a window manager would.
focusGame() {
    xdotool windowfocus --sync "$window"
}

# tileShot <shot> <columns> <rows> <column> <row>: the part of a screenshot
#   inside one tile's cell, kept as <shot>-<column>-<row>.png.
tileShot() {
    local cellW=$((viewW / $2)) cellH=$((viewH / $3))
    local x=$(($4 * viewW / $2)) y=$(((($3 - 1 - $5)) * viewH / $3))
    convert "$gameDir/$1.png" -crop "${cellW}x${cellH}+${x}+${y}" +repage "$gameDir/$1-$4-$5.png"
}

# menuWindow: prints the open menu of the game (a popup: an override-redirect
#   window of the game's own), the last one opened; fails if none is open.
menuWindow() {
    local w found=""
    for w in $(xdotool search --onlyvisible --pid "$gamePid" 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && found=$w
    done
    [ -n "$found" ] && echo "$found"
}

# menuShown: a menu of the game is open.
menuShown() {
    menuWindow >/dev/null
}

# menuShot <name>: a picture of the open menu alone, once it is drawn in full
#   (the same twice in a row), as <name>.png.
menuShot() {
    local menu
    menu=$(menuWindow) || fail "no menu open for a picture"
    rm -f "$gameDir/$1.png"
    waitUntil "$e2eDeadline" "the menu drawn in full" menuDrawn "$menu" "$1"
}

menuDrawn() {
    local previous=$gameDir/$2-previous.png
    [ -f "$gameDir/$2.png" ] && mv "$gameDir/$2.png" "$previous"
    import -window "$1" "$gameDir/$2.png" || fail "no picture of the menu"
    [ -f "$previous" ] && [ "$(differingPixels "$2" "$2-previous")" -eq 0 ]
}

# openMenu <keys...>: Alt, then the keys that open a menu, as a user does,
#   until the menu shows. Keys sent while the window was still taking the
#   focus can go astray: then the menu bar is left and the keys tried again.
openMenu() {
    local deadline=$((SECONDS + e2eDeadline))
    while :; do
        focusGame
        xdotool key alt "$@"
        succeedsWithin 5 menuShown && return 0
        [ "$SECONDS" -le "$deadline" ] || fail "the menu did not open with Alt $*"
        xdotool key Escape Escape
    done
}

# chooseInMenu <keys...>: in the open menu, the keys that pick an item; waits
#   until the menu has closed.
chooseInMenu() {
    xdotool key "$@"
    waitUntil "$e2eDeadline" "the menu closing after $*" eval '! menuShown'
}

# askReport: the "KalvoMark" item, the last of the menu bar, from the keys;
#   waits until its alert line is printed (the alerts of an automation run).
askReport() {
    local before deadline=$((SECONDS + e2eDeadline))
    before=$(countLines "ALERT About Kalvento")
    while :; do
        focusGame
        xdotool key alt Left Return
        succeedsWithin 5 eval '[ "$(countLines "ALERT About Kalvento")" -gt "$before" ]' && return 0
        [ "$SECONDS" -le "$deadline" ] || fail "no report after Alt Left Return"
        xdotool key Escape
    done
}

# pinFonts: from now on the game (and all it starts) reads only the fonts of
#   tests/pin-fonts.sh, from "$gameDir/fonts" with a cache of its own there.
#   The runner has pinned them already; a test pins them again where another
#   user must read them (the runner's folder is closed to others) or where
#   what it does to fontconfig must stay in the game folder.
pinFonts() {
    FONTCONFIG_FILE=$("$(dirname "${BASH_SOURCE[0]}")/../pin-fonts.sh" "$gameDir/fonts" \
        "${KALVENTO_TEST_FONT:-/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf}") || fail "no fonts to pin"
    export FONTCONFIG_FILE
}

# startWindowManager: runs openbox on the test's server and waits until it
#   manages windows; exits 77 (a skip) where it is not installed.
startWindowManager() {
    command -v openbox >/dev/null || { echo "SKIP: openbox is needed (tools/install-deps.sh --test)"; exit 77; }
    openbox --sm-disable >"$gameDir/openbox.log" 2>&1 &
    windowManagerPid=$!
    succeedsWithin "$e2eDeadline" windowManaged || fail "openbox did not start: $(cat "$gameDir/openbox.log")"
}

windowManaged() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
