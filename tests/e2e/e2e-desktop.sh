#!/usr/bin/env bash
# What the desktop sees of the window: the X11 class that ties it to its
# desktop entry, and its own icon at every size painted for it.
#
#   tests/with-xvfb.sh bash tests/e2e/e2e-desktop.sh <app id> <icon sizes...>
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

"$SEND_CLOSE_REQUEST" "$window"
waitForExit 10
[ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"
echo "PASS"
