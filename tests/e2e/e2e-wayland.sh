#!/usr/bin/env bash
# The real game on native Wayland, in a headless sway: the board, with one
# tile turned face up, looks as it does on X11 (the same keys on a private
# Xvfb give the reference; every face of the tileset is the same, so any deal
# gives the same picture), and closing the window (swaymsg kill) or SIGTERM
# ends the program with status 0, again and again, so that a shutdown that
# lets the game thread draw into a surface already destroyed shows as a
# crash within the runs.
#
# Sway refuses to run as root: run as root (CI), the test goes on as nobody.
# Whatever nobody runs or reads (this script and its helpers, the game, its
# pictures, fonts, the X11 picture, preloaded objects, sanitizer
# suppressions) is copied first into a folder of the test's own that nobody
# owns, since the checkout and the test's private folder may be closed to
# other users. Sanitizer logs asked for in a folder nobody cannot write to
# are written there and copied back.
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
    export XDG_RUNTIME_DIR=$runDir XDG_CONFIG_HOME=$runDir/config XDG_DATA_HOME=$runDir/data
    export XDG_CACHE_HOME=$runDir/cache HOME=$runDir
    export MESA_SHADER_CACHE_DISABLE=true
    # Floating and borderless, the window keeps the size it asks for, as on
    # X11, and its rectangle in the tree is its content.
    printf '%s\n' 'output HEADLESS-1 resolution 800x600' 'default_border none' \
        'default_floating_border none' 'for_window [title=".*"] floating enable' >"$runDir/sway.cfg"
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$runDir/sway.cfg" >"$runDir/sway.log" 2>&1 &
    swayPid=$!
    # The folder is the outer part's to remove, with the screenshots in it.
    trap '[ -n "$gamePid" ] && kill -KILL "$gamePid" 2>/dev/null; kill "$swayPid" 2>/dev/null; wait "$swayPid" 2>/dev/null' EXIT
    swaySockets() {
        SWAYSOCK=$(ls "$runDir"/sway-ipc.*.sock 2>/dev/null | head -n 1)
        WAYLAND_DISPLAY=$(cd "$runDir" && ls wayland-[0-9]* 2>/dev/null | grep -v lock | head -n 1)
        [ -n "$SWAYSOCK" ] && [ -n "$WAYLAND_DISPLAY" ]
    }
    succeedsWithin "$e2eDeadline" swaySockets || { cat "$runDir/sway.log" >&2; fail "sway did not start"; }
    export SWAYSOCK WAYLAND_DISPLAY
    unset DISPLAY

    # boardDrawn: a screenshot of the whole output whose middle, inside the
    #   view, holds tiles and background, not one flat colour.
    boardDrawn() {
        grim "$runDir/board.png" 2>/dev/null &&
            [ "$(convert "$runDir/board.png" -gravity center -crop 50%x50%+0+0 +repage -format '%k' info:)" -gt 100 ]
    }

    # likeX11 <reference>: the view on screen is the reference to the
    #   compositor's rounding (2 % a channel); says how it differs if not.
    likeX11() {
        local width height x y w h
        read -r width height < <(identify -format '%w %h' "$1")
        read -r x y w h < <(swaymsg -t get_tree |
            jq -r '.. | objects | select(.name? == "Kalvento") | .rect | "\(.x) \(.y) \(.width) \(.height)"')
        if [ "${w:-0}" != "$width" ]; then
            difference="its width: ${w:-no window} against $width"
            return 1
        fi
        # The view fills the window below the menu bar.
        grim -g "$x,$((y + h - height)) ${width}x$height" "$runDir/view.png" || fail "no screenshot"
        difference="$(compare -metric AE -fuzz 2% "$runDir/view.png" "$1" null: 2>&1) pixels"
        [ "$difference" = "0 pixels" ]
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
        waitForLine "$gameDir/game/Same.ts"  # the game thread has loaded it
        waitUntil "$e2eDeadline" "run $run: a window named Kalvento" \
            eval 'swaymsg -t get_tree | grep -q "\"name\": \"Kalvento\""'
        if [ "$run" -eq 1 ]; then
            # The seat has a keyboard only once wtype has made one: the pauses
            # give the window time to take its keymap before the keys. Home
            # shows the outline on the top-left tile, Space turns it up. On a
            # loaded machine a key can still come before the keymap and be
            # lost, so they are typed again until the picture is X11's: again
            # on the tile turned up, they bounce it, and it comes to the same
            # rest.
            difference="no picture"
            for attempt in 1 2 3; do
                wtype -s 1500 -k Home -s 500 -k space || fail "wtype"
                succeedsWithin "$e2eDeadline" likeX11 "$gameDir/x11/view.png" && break
                [ "$attempt" -lt 3 ] ||
                    fail "the view on Wayland differs from X11's in $difference (kept in $runDir/view.png)"
            done
        else
            waitUntil "$e2eDeadline" "run $run: the board drawn" boardDrawn
        fi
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

# --- Under a private Xvfb: the reference picture of the view ------------------
if [ "${E2E_WAYLAND_X11:-}" = 1 ]; then
    gameDir=$E2E_WAYLAND_DIR
    gameOut=$gameDir/x11/console.txt
    trap '[ -n "$gamePid" ] && kill -KILL "$gamePid" 2>/dev/null' EXIT
    startGame
    findWindow
    waitForLine "$gameDir/game/Same.ts"  # the game thread has loaded it
    focusGame
    xdotool key Home space  # the outline on the top-left tile, which turns up
    # The turn lasts 0.3 s: a picture that stays the same for a whole second,
    # with the face of the tile turned up (dark ink in the top-left cell),
    # shows the tile at rest, however slowly a loaded machine draws.
    settled() {
        shot settled-a
        sleep 1  # the span the picture must keep still
        shot settled-b
        [ "$(differingPixels settled-a settled-b)" -eq 0 ] || return 1
        darkest=$(convert "$gameDir/settled-b.png" -crop "$((viewW / 5))x$((viewH / 4))+0+0" -colorspace gray \
            -format '%[fx:int(255 * minima)]' info:)
        [ "$darkest" -lt 100 ]
    }
    waitUntil "$e2eDeadline" "the tile turned up on X11 showing its face, at rest" settled
    cp "$gameDir/settled-b.png" "$gameDir/x11/view.png"
    "$SEND_CLOSE_REQUEST" "$window"
    waitForExit
    exit 0
fi

# --- Set-up: what sway needs, a folder of nobody's own ------------------------
for tool in sway swaymsg grim wtype jq Xvfb; do
    command -v "$tool" >/dev/null || skip "$tool is needed (tools/install-deps.sh --test)"
done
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
# One tileset whose 32 faces are all the same grey ramp, black to white.
rm -f "$gameDir"/game/*.ts
{
    head -c 32 /dev/zero
    convert -size 64x64 gradient:black-white -rotate 90 -write mpr:face +delete \
        -size 512x256 tile:mpr:face -depth 8 gray:-
} >"$gameDir/game/Same.ts"
[ "$(stat -c %s "$gameDir/game/Same.ts")" -eq 131104 ] || fail "the tileset was not made"
mkdir "$gameDir/scripts" "$gameDir/shared" "$gameDir/x11" "$gameDir/run" "$gameDir/run/config" \
    "$gameDir/run/reports"
cp "$0" "$(dirname "$0")/e2e-lib.sh" "$gameDir/scripts/"
ln -s run/errors.txt "$gameDir/errors.txt"  # where a failure looks for it
pinFonts  # in "$gameDir/fonts", where nobody can read them

# The reference, by this user on an X server of its own, before the folder
# is given away.
E2E_WAYLAND_X11=1 E2E_WAYLAND_DIR=$gameDir "$(dirname "$0")/../with-xvfb.sh" bash "$0" ||
    fail "no reference picture from X11"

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
