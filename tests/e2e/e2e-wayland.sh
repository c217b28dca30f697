#!/usr/bin/env bash
# The real game on native Wayland, in a headless sway: the board, with one
# tile turned face up, looks as it does on X11 (the same keys on a private
# Xvfb give the reference; every face of the tileset is the same, so any deal
# gives the same picture), and closing the window (swaymsg kill) or SIGTERM
# ends the program with status 0, again and again, so that a shutdown that
# lets the game thread draw into a surface already destroyed shows as a
# crash within the runs.
#
# Sway refuses to run as root: run as root (CI), the test gives the game's
# folder to nobody and goes on as nobody. Sanitizer logs asked for in a
# folder nobody cannot write to are written beside the game and copied there.
#
#   tests/e2e/e2e-wayland.sh [runs of each ending]     (exit 77: cannot run here)
source "$(dirname "$0")/e2e-lib.sh"
runs=${1:-6}

skip() {
    echo "SKIP: $*"
    exit 77
}

# --- As nobody (or the normal user): sway, the game, its endings ---------------
if [ "${E2E_WAYLAND_INNER:-}" = 1 ]; then
    gameDir=$E2E_WAYLAND_DIR
    runDir=$gameDir/run
    export XDG_RUNTIME_DIR=$runDir XDG_CONFIG_HOME=$runDir/config XDG_DATA_HOME=$runDir/data HOME=$runDir
    export MESA_SHADER_CACHE_DISABLE=true
    # Floating and borderless, the window keeps the size it asks for, as on
    # X11, and its rectangle in the tree is its content.
    printf '%s\n' 'output HEADLESS-1 resolution 800x600' 'default_border none' \
        'default_floating_border none' 'for_window [title=".*"] floating enable' >"$runDir/sway.cfg"
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$runDir/sway.cfg" >"$runDir/sway.log" 2>&1 &
    swayPid=$!
    # The folder is the outer part's to remove, with the screenshot in it.
    trap '[ -n "$gamePid" ] && kill -KILL "$gamePid" 2>/dev/null; kill "$swayPid" 2>/dev/null; wait "$swayPid" 2>/dev/null' EXIT
    for _ in $(seq 200); do
        SWAYSOCK=$(ls "$runDir"/sway-ipc.*.sock 2>/dev/null | head -n 1)
        WAYLAND_DISPLAY=$(cd "$runDir" && ls wayland-[0-9]* 2>/dev/null | grep -v lock | head -n 1)
        [ -n "$SWAYSOCK" ] && [ -n "$WAYLAND_DISPLAY" ] && break
        sleep 0.1
    done
    [ -n "$SWAYSOCK" ] && [ -n "$WAYLAND_DISPLAY" ] || { cat "$runDir/sway.log" >&2; fail "sway did not start"; }
    export SWAYSOCK WAYLAND_DISPLAY
    unset DISPLAY

    # expectLikeX11 <reference>: waits, up to 30 s, until the view on screen
    #   is the reference to the compositor's rounding (2 % a channel).
    expectLikeX11() {
        local width height x y w h differ="no picture"
        read -r width height < <(identify -format '%w %h' "$1")
        for _ in $(seq 100); do
            read -r x y w h < <(swaymsg -t get_tree |
                jq -r '.. | objects | select(.name? == "Kalvento") | .rect | "\(.x) \(.y) \(.width) \(.height)"')
            if [ "${w:-0}" = "$width" ]; then
                # The view fills the window below the menu bar.
                grim -g "$x,$((y + h - height)) ${width}x$height" "$runDir/view.png" || fail "no screenshot"
                differ="$(compare -metric AE -fuzz 2% "$runDir/view.png" "$1" null: 2>&1) pixels"
                [ "$differ" = "0 pixels" ] && return 0
            else
                differ="its width: ${w:-no window} against $width"
            fi
            sleep 0.3
        done
        fail "the view on Wayland differs from X11's in $differ (kept in $runDir/view.png)"
    }

    # Ends one run: "close" through the compositor, or a signal.
    for run in $(seq $((2 * runs))); do
        ending=$([ $((run % 2)) -eq 1 ] && echo close || echo TERM)
        gameOut=$runDir/console-$run.txt
        QT_QPA_PLATFORM=wayland KALVENTO_AUTOMATION=1 LD_PRELOAD="${KALVENTO_PRELOAD:-}" \
            "$gameDir/game/kalvento" >"$gameOut" 2>"$runDir/errors.txt" &
        gamePid=$!
        waitForLine "Done." 30
        firstSet=$(sed -n 2p "$gameOut" | cut -f 2)
        waitForLine "$gameDir/game/$firstSet" 30  # the game thread has loaded it
        for _ in $(seq 200); do
            swaymsg -t get_tree 2>/dev/null | grep -q '"name": "Kalvento"' && break
            sleep 0.1
        done
        swaymsg -t get_tree | grep -q '"name": "Kalvento"' || fail "run $run: no window named Kalvento"
        if [ "$run" -eq 1 ]; then
            # The seat has a keyboard only once wtype has made one: give the
            # window time to take its keymap before the keys.
            wtype -s 1500 -k Home -s 500 -k space || fail "wtype"
            expectLikeX11 "$gameDir/x11/view.png"
        else
            sleep 1  # the game thread has set up the display and drawn by now
        fi
        if [ "$ending" = close ]; then
            swaymsg '[title="^Kalvento$"] kill' >/dev/null || fail "run $run: swaymsg kill"
        else
            kill -TERM "$gamePid"
        fi
        waitForExit 30
        [ "$gameStatus" -eq 0 ] || fail "run $run: exit status $gameStatus after $ending"
    done
    echo "ran $((2 * runs)) times, ended by close and SIGTERM in turn: status 0 each time"
    exit 0
fi

# --- Under a private Xvfb: the reference picture of the view ------------------
if [ "${E2E_WAYLAND_X11:-}" = 1 ]; then
    gameDir=$E2E_WAYLAND_DIR
    gameOut=$gameDir/x11/console.txt
    trap '[ -n "$gamePid" ] && kill -KILL "$gamePid" 2>/dev/null' EXIT
    export XDG_CONFIG_HOME=$gameDir/x11/config
    startGame
    findWindow
    waitForLine "$gameDir/game/Same.ts" 30  # the game thread has loaded it
    focusGame
    xdotool key Home
    sleep 0.5
    xdotool key space
    waitForFrame
    # The turn lasts 0.3 s: a picture that stays the same for a whole second
    # shows the tile at rest, however slowly a loaded machine draws.
    for _ in $(seq 30); do
        shot settled-a
        sleep 1
        shot settled-b
        [ "$(differingPixels settled-a settled-b)" -eq 0 ] && break
    done
    expectSame settled-a settled-b "the view on X11 never came to rest"
    cp "$gameDir/settled-b.png" "$gameDir/x11/view.png"
    # The tile turned up shows its face: dark ink in the top-left cell.
    darkest=$(convert "$gameDir/x11/view.png" -crop "$((viewW / 5))x$((viewH / 4))+0+0" -colorspace gray \
        -format '%[fx:int(255 * minima)]' info:)
    [ "$darkest" -lt 100 ] || fail "no face on the tile turned up on X11 (darkest grey $darkest)"
    "$SEND_CLOSE_REQUEST" "$window"
    waitForExit 30
    exit 0
fi

# --- Set-up: what sway needs, a folder nobody may use ---------------------------
for tool in sway swaymsg grim wtype jq Xvfb; do
    command -v "$tool" >/dev/null || skip "$tool is needed (tools/install-deps.sh --test)"
done
qtPlugins=$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-egl.so' 2>/dev/null | head -n 1)
[ -n "$qtPlugins" ] || skip "Qt's wayland platform plugin is needed (qt6-wayland)"

# One tileset whose 32 faces are all the same grey ramp, black to white.
makeGameFolder full
rm -f "$gameDir"/game/*.ts
{
    head -c 32 /dev/zero
    convert -size 64x64 gradient:black-white -rotate 90 -write mpr:face +delete \
        -size 512x256 tile:mpr:face -depth 8 gray:-
} >"$gameDir/game/Same.ts"
[ "$(stat -c %s "$gameDir/game/Same.ts")" -eq 131104 ] || fail "the tileset was not made"
pinFonts
chmod 755 "$gameDir" "$gameDir/game"
chmod -R a+rX "$gameDir/game" "$gameDir/fonts"
mkdir -m 700 "$gameDir/x11"

E2E_WAYLAND_X11=1 E2E_WAYLAND_DIR=$gameDir "$(dirname "$0")/../with-xvfb.sh" bash "$0" ||
    fail "no reference picture from X11"
chmod a+r "$gameDir/x11/view.png"
chmod a+x "$gameDir/x11"
mkdir -m 700 "$gameDir/run"
mkdir "$gameDir/run/config" "$gameDir/run/reports"
ln -sf run/errors.txt "$gameDir/errors.txt"  # where a failure looks for it

asUser=()
if [ "$(id -u)" -eq 0 ]; then
    id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null || skip "as root, setpriv and the user nobody are needed"
    chown -R nobody:nogroup "$gameDir/run"
    asUser=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
fi

# Sanitizer logs go beside the game while it runs as nobody; remember where
# each was asked for.
declare -A logFolders=()
for options in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS TSAN_OPTIONS; do
    value=${!options:-}
    folder=$(sed -n 's/.*log_path=\([^:]*\)\/[^/:]*.*/\1/p' <<<"$value")
    if [ -n "$folder" ]; then
        logFolders[$folder]=1
        export "$options=$(sed "s|log_path=$folder/|log_path=$gameDir/run/reports/|" <<<"$value")"
    fi
done

status=0
E2E_WAYLAND_INNER=1 E2E_WAYLAND_DIR=$gameDir "${asUser[@]}" bash "$0" "$runs" || status=$?
for folder in "${!logFolders[@]}"; do
    cp "$gameDir"/run/reports/* "$folder/" 2>/dev/null || true
done
[ "$status" -eq 0 ] || exit "$status"
echo "PASS"
