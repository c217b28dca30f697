#!/usr/bin/env bash
# Processor time of the running game (100 % is one core), measured the way a
# player would see it in `top`: starts the real game on a private Xvfb with
# automation on (alerts printed, not shown), first with Sync to Display off,
# then on, then on with the score bar shown (through its settings in a
# private XDG_CONFIG_HOME), and for each
# prints the load while the focused window only shows the 5x4 board, the
# load while a player clicks a tile every half second, the KalvoMark rate
# after that, and the load while the window is unmapped (as a window manager
# does on minimize). Reads utime+stime of the whole process (every thread,
# the driver's too) from /proc/PID/stat.
#
#   tools/game-cpu.sh [path/to/kalvento] [seconds per measurement]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../build/game/kalvento}
seconds=${2:-10}
# The settings file is named after the organisation and the application's
# name, which is its desktop id.
appId=${KALVENTO_APP_ID:-io.github.quillmoth.Kalvento}

if [ ! -x "$game" ]; then
    echo "game-cpu: no game at $game" >&2
    exit 2
fi

"$here/../tests/run-private.sh" --xvfb bash -c '
set -eu
game=$1 seconds=$2 appId=$3
ticks=$(getconf CLK_TCK)

cpuTicks() { awk "{ print \$14 + \$15 }" "/proc/$1/stat"; }

# clickTiles <window> <seconds>: clicks the tiles of the 5x4 board in turn,
#   one every half second, in the view below the menu bar.
clickTiles() {
    local view info x0 y0 w h end k=0
    view=$(xwininfo -id "$1" -tree | awk "\$1 ~ /^0x/ { print \$1; exit }")
    info=$(xwininfo -id "$view")
    x0=$(awk "/Absolute upper-left X/ { print \$NF }" <<<"$info")
    y0=$(awk "/Absolute upper-left Y/ { print \$NF }" <<<"$info")
    w=$(awk "/Width:/ { print \$NF }" <<<"$info")
    h=$(awk "/Height:/ { print \$NF }" <<<"$info")
    end=$((SECONDS + $2))
    while [ $SECONDS -lt $end ]; do
        xdotool mousemove $((x0 + (2 * (k % 5) + 1) * w / 10)) $((y0 + (2 * (k / 5 % 4) + 1) * h / 8)) click 1
        k=$((k + 7))
        sleep 0.5
    done
}

# load <pid>: percent of one core over the measuring time.
load() {
    local before after
    before=$(cpuTicks "$1")
    sleep "$seconds"
    after=$(cpuTicks "$1")
    awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" "BEGIN { printf \"%.1f\", 100 * d / t / s }"
}

for run in "sync off|" "sync on|SyncToDisplay=true" "sync on, score shown|SyncToDisplay=true\nShowScore=true"; do
    name=${run%%|*}
    config=$(mktemp -d)
    mkdir -p "$config/Quillmoth"
    printf "[General]\n${run#*|}\n" >"$config/Quillmoth/$appId.conf"
    out=$(mktemp)
    XDG_CONFIG_HOME=$config KALVENTO_AUTOMATION=1 "$game" >"$out" 2>/dev/null &
    pid=$!
    window=""
    for _ in $(seq 60); do
        window=$(xdotool search --onlyvisible --name "^Kalvento\$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || { echo "game-cpu: no window" >&2; kill $pid; exit 1; }
    xdotool windowfocus --sync "$window"
    sleep 2
    active=$(load $pid)
    clickTiles "$window" "$seconds" &
    clicker=$!
    playing=$(load $pid)
    wait $clicker
    sleep 1
    xdotool windowfocus --sync "$window" key alt
    sleep 0.3
    xdotool key Left Return
    for _ in $(seq 50); do grep -q "^ALERT About" "$out" && break; sleep 0.1; done
    rate=$(sed -n "s/^ALERT About Kalvento | Framerate is \([0-9.]*\).*/\1/p" "$out")
    xdotool windowunmap "$window"
    sleep 1
    hidden=$(load $pid)
    echo "$name: watched ${active}%, played ${playing}% of a core, KalvoMark ${rate:-?} fps; unmapped ${hidden}%"
    xdotool windowmap "$window"
    kill -TERM $pid
    wait $pid || true
    rm -rf "$config" "$out"
done
' game-cpu "$game" "$seconds" "$appId"
