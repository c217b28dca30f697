#!/usr/bin/env bash
# The real game on native Wayland, in a headless sway: the board is drawn,
# and closing the window (swaymsg kill) or SIGTERM ends the program with
# status 0, again and again, so that a shutdown that lets the game thread
# draw into a surface already destroyed shows as a crash within the runs.
#
# Sway refuses to run as root: run as root (CI), the test goes on as nobody.
# Whatever nobody runs or reads (this script and its helpers, the game, its
# pictures, fonts, preloaded objects, sanitizer suppressions) is copied first
# into a folder of the test's own that nobody owns, since the checkout and
# the test's private folder may be closed to other users. Sanitizer logs
# asked for in a folder nobody cannot write to are written there and copied
# back.
#
#   tests/run-private.sh bash tests/e2e/e2e-wayland.sh [runs of each ending]
#   (exit 77: cannot run here)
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
    export XDG_RUNTIME_DIR=$runDir XDG_CONFIG_HOME=$runDir/config HOME=$runDir
    export MESA_SHADER_CACHE_DISABLE=true
    printf 'output HEADLESS-1 resolution 800x600\n' >"$runDir/sway.cfg"
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$runDir/sway.cfg" >"$runDir/sway.log" 2>&1 &
    swayPid=$!
    # The folder is the outer part's to remove.
    trap '[ -n "$gamePid" ] && kill -KILL "$gamePid" 2>/dev/null; kill "$swayPid" 2>/dev/null; wait "$swayPid" 2>/dev/null' EXIT
    swaySockets() {
        SWAYSOCK=$(ls "$runDir"/sway-ipc.*.sock 2>/dev/null | head -n 1)
        WAYLAND_DISPLAY=$(cd "$runDir" && ls wayland-[0-9]* 2>/dev/null | grep -v lock | head -n 1)
        [ -n "$SWAYSOCK" ] && [ -n "$WAYLAND_DISPLAY" ]
    }
    swaySockets || { waitUntil 30 "sway's sockets" swaySockets || true; }
    swaySockets || { cat "$runDir/sway.log" >&2; fail "sway did not start"; }
    export SWAYSOCK WAYLAND_DISPLAY
    unset DISPLAY

    # boardDrawn <shot>: a screenshot of the whole output whose middle, inside
    #   the view, holds tiles and background, not one flat colour.
    boardDrawn() {
        grim "$runDir/$1.png" 2>/dev/null &&
            [ "$(convert "$runDir/$1.png" -gravity center -crop 50%x50%+0+0 +repage -format '%k' info:)" -gt 100 ]
    }

    # Ends one run: "close" through the compositor, or a signal, once the
    # game thread draws the board.
    for run in $(seq $((2 * runs))); do
        ending=$([ $((run % 2)) -eq 1 ] && echo close || echo TERM)
        gameOut=$runDir/console-$run.txt
        QT_QPA_PLATFORM=wayland KALVENTO_AUTOMATION=1 LD_PRELOAD="${KALVENTO_PRELOAD:-}" \
            "$gameDir/game/kalvento" >"$gameOut" 2>"$runDir/errors.txt" &
        gamePid=$!
        waitForLine "Done."
        firstSet=$(sed -n 2p "$gameOut" | cut -f 2)
        waitForLine "$gameDir/game/$firstSet" 30  # the game thread has loaded it
        waitUntil 30 "run $run: a window named Kalvento" eval 'swaymsg -t get_tree | grep -q "\"name\": \"Kalvento\""'
        waitUntil 30 "run $run: the board drawn" boardDrawn board
        if [ "$ending" = close ]; then
            swaymsg '[title="^Kalvento$"] kill' >/dev/null || fail "run $run: swaymsg kill"
        else
            kill -TERM "$gamePid"
        fi
        waitForExit
        [ "$gameStatus" -eq 0 ] || fail "run $run: exit status $gameStatus after $ending"
    done
    echo "ran $((2 * runs)) times, ended by close and SIGTERM in turn: status 0 each time"
    exit 0
fi

# --- Set-up: what sway needs, a folder of nobody's own ------------------------
command -v sway >/dev/null && command -v grim >/dev/null && command -v swaymsg >/dev/null ||
    skip "sway, swaymsg and grim are needed (tools/install-deps.sh --test)"
qtPlugins=$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-egl.so' 2>/dev/null | head -n 1)
[ -n "$qtPlugins" ] || skip "Qt's wayland platform plugin is needed (qt6-wayland)"
asUser=()
if [ "$(id -u)" -eq 0 ]; then
    id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null || skip "as root, setpriv and the user nobody are needed"
    asUser=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
fi

# In /tmp, which every user may pass through, whatever TMPDIR is; mode 700
# and, as root, nobody's. The EXIT trap of e2e-lib.sh removes it.
TMPDIR=/tmp makeGameFolder full
mkdir "$gameDir/scripts" "$gameDir/shared" "$gameDir/run" "$gameDir/run/config" "$gameDir/run/reports"
cp "$0" "$(dirname "$0")/e2e-lib.sh" "$gameDir/scripts/"
ln -s run/errors.txt "$gameDir/errors.txt"  # where a failure looks for it
export FONTCONFIG_FILE
FONTCONFIG_FILE=$("$(dirname "$0")/../pin-fonts.sh" "$gameDir/run/fonts" \
    "${KALVENTO_TEST_FONT:-/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf}") || fail "no fonts to pin"

# shared <path>: the path, or, where the test's user cannot read it, a copy
#   in the folder by its own name; prints it. (A copy of a system library
#   would be loaded beside the original, so those stay where they are.)
shared() {
    if [ ${#asUser[@]} -eq 0 ] || "${asUser[@]}" test -r "$1"; then
        echo "$1"
        return
    fi
    local copy
    copy=$gameDir/shared/$(basename "$1")
    cp "$1" "$copy" || fail "cannot copy $1 for the test's user"
    chmod a+r "$copy"
    echo "$copy"
}
# sharedList <a:b:...>: the same list with every file copied.
sharedList() {
    local item out="" items
    IFS=: read -r -a items <<<"$1"
    for item in "${items[@]}"; do
        [ -n "$item" ] && out+=${out:+:}$(shared "$item")
    done
    echo "$out"
}
[ -n "${LD_PRELOAD:-}" ] && export LD_PRELOAD=$(sharedList "$LD_PRELOAD")
[ -n "${KALVENTO_PRELOAD:-}" ] && export KALVENTO_PRELOAD=$(sharedList "$KALVENTO_PRELOAD")

# Sanitizer logs go into the folder while the game runs as nobody, and
# suppressions are read from copies there; remember where each log was
# asked for.
declare -A logFolders=()
for options in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS TSAN_OPTIONS; do
    [ -n "${!options:-}" ] || continue
    IFS=: read -r -a parts <<<"${!options}"
    value=""
    for part in "${parts[@]}"; do
        case "$part" in
        log_path=*)
            logFolders[$(dirname "${part#log_path=}")]=1
            part=log_path=$gameDir/run/reports/$(basename "${part#log_path=}")
            ;;
        suppressions=*) part=suppressions=$(shared "${part#suppressions=}") ;;
        esac
        value+=${value:+:}$part
    done
    export "$options=$value"
done
[ ${#asUser[@]} -gt 0 ] && chown -R nobody:nogroup "$gameDir"

status=0
E2E_WAYLAND_INNER=1 E2E_WAYLAND_DIR=$gameDir "${asUser[@]}" bash "$gameDir/scripts/$(basename "$0")" "$runs" || status=$?
for folder in "${!logFolders[@]}"; do
    cp "$gameDir"/run/reports/* "$folder/" 2>/dev/null || true
done
[ "$status" -eq 0 ] || exit "$status"
echo "PASS"
