# Helpers shared by the end-to-end tests: a private game folder, the running
# game with its console captured, its window and GL view on the test's X
# server, and screenshots of the view. Sourced by the test scripts, which run
# under tests/with-xvfb.sh.
#
# The tests expect KALVENTO_EXE (the built game), KALVENTO_ASSETS (the folder
# with the generated pictures) and SEND_CLOSE_REQUEST in the environment;
# KALVENTO_PRELOAD, if set, is preloaded into the game alone.

set -u

gameDir=""
gamePid=""
gameOut=""
window=""
view=""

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

windowManagerPid=""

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
#   The game's settings are kept in the folder too, under config/.
makeGameFolder() {
    gameDir=$(mktemp -d "${TMPDIR:-/tmp}/kalvento-e2e.XXXXXX")
    gameOut="$gameDir/console.txt"
    export XDG_CONFIG_HOME=$gameDir/config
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
    # A folder of the player's own tilesets of the test's own: none in it.
    XDG_DATA_HOME=$gameDir/data KALVENTO_AUTOMATION=$automation LD_PRELOAD="${KALVENTO_PRELOAD:-}" \
        "$gameDir/game/kalvento" >"$gameOut" 2>"$gameDir/errors.txt" &
    gamePid=$!
}

# waitForExit <seconds>: waits for the game to end; sets gameStatus.
waitForExit() {
    local tenths=$(($1 * 10))
    for _ in $(seq "$tenths"); do
        kill -0 "$gamePid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$gamePid" 2>/dev/null && fail "the game did not end within $1 s"
    wait "$gamePid"
    gameStatus=$?
    gamePid=""
}

# waitForLine <fixed text> <seconds>: waits until a console line holds the text.
waitForLine() {
    local tenths=$(($2 * 10))
    for _ in $(seq "$tenths"); do
        grep -qF -- "$1" "$gameOut" && return 0
        sleep 0.1
    done
    fail "no console line with '$1' within $2 s"
}

# findWindow: sets window (the top-level "Kalvento") and view (the GL window
#   inside it) with viewX, viewY, viewW, viewH, its place on the screen.
findWindow() {
    # A short-lived Qt window can vanish while xdotool looks at it (BadWindow),
    # which ends that search: look again until the deadline.
    window=""
    for _ in $(seq 60); do
        window=$(xdotool search --onlyvisible --name '^Kalvento$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || fail "no window named Kalvento"
    view=$(xwininfo -id "$window" -tree | awk '$1 ~ /^0x/ { print $1; exit }')
    [ -n "$view" ] || fail "the window holds no GL view"
    local info
    info=$(xwininfo -id "$view")
    viewX=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
    viewY=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
    viewW=$(awk '/Width:/ { print $NF }' <<<"$info")
    viewH=$(awk '/Height:/ { print $NF }' <<<"$info")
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
    for _ in $(seq 50); do
        if shot frame-now && [ "$(identify -format %k "$gameDir/frame-now.png")" -gt 16 ] &&
            [ -f "$gameDir/frame-last.png" ] && [ "$(differingPixels frame-now frame-last)" -eq 0 ]; then
            return 0
        fi
        mv "$gameDir/frame-now.png" "$gameDir/frame-last.png" 2>/dev/null
        sleep 0.2
    done
    fail "the view showed no board at rest within 10 s"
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
#   and takes screenshot <b> until it matches <a>, for up to 5 s, so the end of
#   an animation, or input handled late, on a loaded machine is no failure.
expectSameSoon() {
    local n
    for _ in $(seq 25); do
        [ $# -gt 3 ] && "${@:4}"
        shot "$2"
        n=$(differingPixels "$1" "$2")
        [ "$n" -eq 0 ] && return 0
        sleep 0.2
    done
    fail "$3: $n pixels differ between $1 and $2"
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

# menuKeys <keys...>: works the menu bar from the keyboard, as a user can
#   (Alt highlights the first menu).
menuKeys() {
    focusGame
    xdotool key alt
    sleep 0.3
    xdotool key "$@"
}

# pinFonts: from now on the game (and all it starts) reads only DejaVu, with
#   a font cache of the game folder's own, so a stale or rebuilt system cache
#   cannot change what text looks like, and nothing the game does can write
#   into the system's cache.
pinFonts() {
    local fonts="$gameDir/fonts"
    mkdir -p "$fonts/cache"
    cat >"$fonts/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$fonts/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
</fontconfig>
CONF
    export FONTCONFIG_FILE="$fonts/fonts.conf"
}

# startWindowManager: runs openbox on the test's server and waits until it
#   manages windows; exits 77 (a skip) where it is not installed.
startWindowManager() {
    command -v openbox >/dev/null || { echo "SKIP: no openbox"; exit 77; }
    XDG_CACHE_HOME=$gameDir/cache openbox --sm-disable >"$gameDir/openbox.log" 2>&1 &
    windowManagerPid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "openbox did not start: $(cat "$gameDir/openbox.log")"
}
