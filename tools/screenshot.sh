#!/usr/bin/env bash
# Takes the README's picture: the real game in a private Xvfb, with settings
# and fonts of its own (tests/run-private.sh), so no choice the user keeps
# shows in it or is changed by it; a medium board with Spotlight on and a few
# tiles turned, captured with ImageMagick.
# Usage: tools/screenshot.sh [build dir] [output png]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/screenshot.png}
out=$(realpath -m "$out")

exec tests/run-private.sh --xvfb bash -c '
    set -euo pipefail
    game="$1"; out="$2"
    KALVENTO_AUTOMATION=1 "$game" >/dev/null 2>&1 &
    pid=$!
    trap "kill -TERM $pid 2>/dev/null || true; wait $pid || true" EXIT
    window=$(xdotool search --sync --onlyvisible --name "^Kalvento$" | head -n 1)
    xdotool windowsize --sync "$window" 420 420
    sleep 1
    xdotool windowactivate "$window" 2>/dev/null || xdotool windowfocus "$window"
    xdotool key --window "$window" ctrl+m ctrl+s
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    bar=20  # room for the menu bar; the board fills the rest
    cell=$(( (HEIGHT - bar) / 6 ))
    col() { echo $(( X + $1 * WIDTH / 6 + WIDTH / 12 )); }
    row() { echo $(( Y + bar + $1 * cell + cell / 2 )); }
    for pair in "1 1" "4 2"; do
        set -- $pair
        xdotool mousemove "$(col $1)" "$(row $2)" click 1
        sleep 0.6
    done
    xdotool mousemove "$(col 2)" "$(row 3)"
    sleep 0.8
    import -window "$window" "$out"
' screenshot "$(realpath "$build/game/kalvento")" "$out"
