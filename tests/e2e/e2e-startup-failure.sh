#!/usr/bin/env bash
# A game folder without tilesets, or with nothing at all, or a machine where
# no OpenGL context can be had: each missing thing gives its alert, in order,
# no window stays open and no game thread starts (its tileset load would print
# a line), and the program ends with status 0.
# And a full folder on a system that will not start the game thread: the
# window shows, then the alert says so, and the program ends with status 0.
# And no display to open (none named, or none answering where named): one
# line on standard error says so, and the program ends with status 1. And
# no memory for a picture or for the tileset: the usual alert, a line on
# standard error saying why, and the program ends with status 0.
#
#   tests/run-private.sh --xvfb bash tests/e2e/e2e-startup-failure.sh \
#       <no-tilesets|empty|no-gl-driver|no-gl-in-qt|no-game-thread|no-display|no-memory>
source "$(dirname "$0")/e2e-lib.sh"

if [ "$1" = no-display ]; then
    makeGameFolder full
    # A display number no server of this machine uses.
    absent=""
    for number in $(seq 59000 59099); do
        if ! xdpyinfo -display ":$number" >/dev/null 2>&1; then
            absent=":$number"
            break
        fi
    done
    [ -n "$absent" ] || fail "every display number from 59000 to 59099 answers"
    noWayland="$gameDir/no-compositor"
    # The environment of each case, then the reason the line gives.
    cases=(
        "-u DISPLAY -u WAYLAND_DISPLAY|DISPLAY is not set; WAYLAND_DISPLAY is not set"
        "-u WAYLAND_DISPLAY DISPLAY=$absent|no X server answers at DISPLAY=$absent; WAYLAND_DISPLAY is not set"
        "-u DISPLAY WAYLAND_DISPLAY=$noWayland|DISPLAY is not set; no Wayland compositor answers at WAYLAND_DISPLAY=$noWayland"
    )
    for case in "${cases[@]}"; do
        IFS='|' read -r environment reason <<<"$case"
        # shellcheck disable=SC2086  # the case's words are env's arguments
        env -u QT_QPA_PLATFORM -u WAYLAND_SOCKET -u XDG_SESSION_TYPE $environment \
            LD_PRELOAD="${KALVENTO_PRELOAD:-}" "$gameDir/game/kalvento" >"$gameOut" 2>"$gameDir/errors.txt" &
        gamePid=$!
        waitForExit
        [ "$gameStatus" -eq 1 ] || fail "$environment: exit status $gameStatus"
        errors=$(grep -v '^==' "$gameDir/errors.txt")  # a sanitizer's own lines aside
        [ "$errors" = "Kalvento: no display could be opened ($reason)." ] ||
            fail "$environment: standard error differs from the one line expected"
        [ ! -s "$gameOut" ] || fail "$environment: the game started: $(head -n 3 "$gameOut")"
    done
    echo "PASS"
    exit 0
fi

if [ "$1" = no-game-thread ]; then
    makeGameFolder full
    # First in line, so that it sees the thread before a sanitizer does.
    KALVENTO_PRELOAD=$REFUSE_GAME_THREAD${KALVENTO_PRELOAD:+:$KALVENTO_PRELOAD}
    startGame
    waitForExit
    [ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus"
    grep -qxF "ALERT Error | Could not start the game thread. | Oh crap..." "$gameOut" || fail "no alert"
    grep -qF "could not start the thread gameThread: " "$gameDir/errors.txt" || fail "no reason on standard error"
    grep -q '\.ts$' <(grep -v $'^\t' "$gameOut") && fail "a tileset was loaded: the game thread ran"
    echo "PASS"
    exit 0
fi

if [ "$1" = no-memory ]; then
    makeGameFolder full
    # The buffers of the tile back (128 x 128 RGB) and of the tileset's atlas
    # (512 x 256 RGBA), one run each; the preload comes first, so that it
    # sees the allocations before a sanitizer does.
    preload=$REFUSE_BUFFERS${KALVENTO_PRELOAD:+:$KALVENTO_PRELOAD}
    for refused in "49152|TileBack.rgb|Could not find Tile Back texture." \
        "524288|.ts|Could not open current tileset."; do
        IFS='|' read -r size file alert <<<"$refused"
        REFUSE_BUFFER_SIZES=$size KALVENTO_PRELOAD=$preload startGame
        waitForExit
        [ "$gameStatus" -eq 0 ] || fail "no $size bytes: exit status $gameStatus"
        grep -qxF "ALERT Error | $alert | Oh crap..." "$gameOut" || fail "no $size bytes: no alert '$alert'"
        grep -q "^Kalvento: not enough memory to [a-z]* $gameDir/game/.*$file\$" "$gameDir/errors.txt" ||
            fail "no $size bytes: no reason on standard error"
    done
    echo "PASS"
    exit 0
fi

noTilesets='ALERT Error | No tilesets found\n Please download some tilesets and put them in the Kalvento folder. | Oh crap...'
noOpenGL='ALERT Error | No OpenGL available\n Kalvento could not get an OpenGL context to draw in. | Oh crap...'
case "$1" in
no-gl-driver) export LIBGL_DRIVERS_PATH=/nonexistent ;;  # Mesa finds no driver to load
no-gl-in-qt) export QT_XCB_GL_INTEGRATION=none ;;         # Qt's X11 platform offers no GL at all
esac
case "$1" in
no-gl-*) makeGameFolder full ;;
*) makeGameFolder "$1" ;;
esac
folder="$gameDir/game/"

case "$1" in
no-gl-*)  # the tileset lines, in the folder's order, are checked apart
    expected=$(printf '%s\n' "Loading Tilesets..." "Done." "" \
        "Pathname:  ${folder}TileBack.rgb" "Pathname:  ${folder}Background.rgb" "$noOpenGL")
    ;;
no-tilesets)
    expected=$(printf '%s\n' "Loading Tilesets..." "Done." "" "$noTilesets" \
        "Pathname:  ${folder}TileBack.rgb" "Pathname:  ${folder}Background.rgb")
    ;;
empty)
    expected=$(printf '%s\n' "Loading Tilesets..." "Done." "" "$noTilesets" \
        "Pathname:  ${folder}TileBack.rgb" "ALERT Error | Could not find Tile Back texture. | Oh crap..." \
        "Pathname:  ${folder}Background.rgb" "ALERT Error | Could not find Background texture. | Oh crap...")
    ;;
esac

startGame
waitForExit
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus"
console=$(cat "$gameOut")
if [[ "$1" == no-gl-* ]]; then
    listed=$(grep $'^\t' "$gameOut" | sort)
    [ "$listed" = "$(cd "$folder" && ls -1 -- *.ts | sed 's/^/\t/' | sort)" ] || fail "tileset lines: '$listed'"
    console=$(grep -v $'^\t' "$gameOut")
fi
[ "$console" = "$expected" ] || fail "console differs from:
$expected"
[ -z "$(xdotool search --name '^Kalvento$' 2>/dev/null)" ] || fail "a window is left"
echo "PASS"
