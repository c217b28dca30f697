#!/usr/bin/env bash
# The real game on native Wayland, in a headless sway: the board is drawn,
# and closing the window (swaymsg kill) or SIGTERM ends the program with
# status 0, again and again, so that a shutdown that lets the game thread
# draw into a surface already destroyed shows as a crash within the runs.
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
    printf 'output HEADLESS-1 resolution 800x600\n' >"$runDir/sway.cfg"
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
        sleep 1  # the game thread has set up the display and drawn by now
        if [ "$run" -eq 1 ]; then
            grim "$runDir/board.png" || fail "no screenshot"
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

# --- Set-up: what sway needs, a folder nobody may use ---------------------------
command -v sway >/dev/null && command -v grim >/dev/null && command -v swaymsg >/dev/null ||
    skip "sway, swaymsg and grim are needed (tools/install-deps.sh --test)"
qtPlugins=$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-egl.so' 2>/dev/null | head -n 1)
[ -n "$qtPlugins" ] || skip "Qt's wayland platform plugin is needed (qt6-wayland)"

makeGameFolder full
chmod 755 "$gameDir" "$gameDir/game"
chmod -R a+rX "$gameDir/game"
mkdir -m 700 "$gameDir/run"
mkdir "$gameDir/run/config" "$gameDir/run/reports"
ln -s run/errors.txt "$gameDir/errors.txt"  # where a failure looks for it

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

# --- The board was drawn: the middle of the screen, inside the view, holds ---
# --- tiles and background, not one flat colour ---------------------------------
colours=$(convert "$gameDir/run/board.png" -gravity center -crop 50%x50%+0+0 +repage -format '%k' info:)
[ "$colours" -gt 100 ] || fail "the middle of the screenshot holds only $colours colours: no board drawn"
echo "PASS"
