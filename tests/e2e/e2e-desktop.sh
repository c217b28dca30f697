#!/usr/bin/env bash
# What the desktop sees of the window: the X11 class that ties it to its
# desktop entry, its own icon at every size painted for it, and a menu bar
# whose last item, "KalvoMark", sits on the bar and reports at one click.
#
#   tests/run-private.sh --xvfb bash tests/e2e/e2e-desktop.sh <app id> <icon sizes...>
source "$(dirname "$0")/e2e-lib.sh"

appId=$1
shift
iconSizes=("$@")

makeGameFolder full
startGame
findWindow

# --- Window class: the program's name, then the desktop entry's --------------
class=$(xprop -id "$window" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"kalvento\", \"$appId\"" ] || fail "window class: $class"

# --- Icon: one picture per size (xprop cuts long properties short unless told) --
icons=$(xprop -len 100000000 -id "$window" _NET_WM_ICON | grep -oE 'Icon \([0-9]+ x [0-9]+\)' | sort)
expected=$(for size in "${iconSizes[@]}"; do echo "Icon ($size x $size)"; done | sort)
[ "$icons" = "$expected" ] || fail "window icons: '$icons'"

# --- Menu bar: the last item is on the bar, not behind an overflow button -----
# The bar spans the window's width above the view; with every item on it,
# "KalvoMark" covers the bar's right end, where an overflow button would be.
info=$(xwininfo -id "$window")
windowX=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
windowY=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
windowW=$(awk '/Width:/ { print $NF }' <<<"$info")
x=$((windowX + windowW - 16))
y=$(((windowY + viewY) / 2))
xdotool mousemove --sync "$((x + 1))" "$y" mousemove --sync "$x" "$y" click 1
waitForLine "ALERT About Kalvento"

"$SEND_CLOSE_REQUEST" "$window"
waitForExit
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"
echo "PASS"
