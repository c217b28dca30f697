#!/usr/bin/env bash
# Resident memory of the running game: starts it on a private Xvfb, with
# settings of its own (tests/run-private.sh), with automation on (alerts
# printed, not shown), lets it draw for a few seconds, prints VmRSS (with its
# anonymous and file-backed parts), VmHWM and the thread count from /proc,
# then ends it. LP_NUM_THREADS passes through.
#
#   tools/game-rss.sh [path/to/kalvento] [seconds]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../build-bench/game/kalvento}
seconds=${2:-5}

if [ ! -x "$game" ]; then
    echo "game-rss: no game at $game" >&2
    exit 2
fi

"$here/../tests/run-private.sh" --xvfb bash -c '
    KALVENTO_AUTOMATION=1 "$1" >/dev/null 2>&1 &
    pid=$!
    sleep "$2"
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "game-rss: the game ended early" >&2
        exit 1
    fi
    grep -E "^(VmRSS|VmHWM|RssAnon|RssFile|RssShmem|Threads):" "/proc/$pid/status"
    kill -TERM "$pid"
    wait "$pid" || true
' game-rss "$game" "$seconds"
