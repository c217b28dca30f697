#!/usr/bin/env bash
# The game under the limits a user can set with ulimit: too few descriptors
# (a low hard limit) or too little address space end it at once with status
# 1 and one line that says so; a low soft limit of descriptors under a high
# hard one, or a limit of address space the game fits in, let it run as
# usual. Fonts are pinned again, to a cache in the game folder, whatever the
# runner pinned: under an address limit fontconfig may write empty caches
# for what it could not read, which must never reach a cache of anyone else.
#
#   tests/run-private.sh --xvfb bash tests/hardening/limits.sh <case>
#   cases: descriptors-hard descriptors-soft address-too-low address-enough
source "$(dirname "$0")/game-lib.sh"
case=$1

# startLimited <ulimit option> <value>: the game under that one limit.
startLimited() {
    (
        ulimit "$1" "$2" || exit 99
        export KALVENTO_AUTOMATION=1 LD_PRELOAD="${KALVENTO_PRELOAD:-}"
        exec "$gameDir/game/kalvento"
    ) >"$gameOut" 2>"$gameDir/errors.txt" &
    gamePid=$!
}

# expectRefused <what> <text of the line>: the game ended with status 1 and
#   said so in one line on standard error, before it started anything.
expectRefused() {
    waitForExit
    [ "$gameStatus" -eq 1 ] || fail "$1: exit status $gameStatus"
    local errors
    errors=$(grep -v '^==' "$gameDir/errors.txt")  # a sanitizer's own lines aside
    [ "$(wc -l <<<"$errors")" -eq 1 ] && grep -qF -- "$2" <<<"$errors" ||
        fail "$1: standard error is not the one line with '$2'"
    [ ! -s "$gameOut" ] || fail "$1: the game started"
}

# expectPlaying: the window shows a board drawn by the game thread, and
#   SIGTERM ends the game with status 0.
expectPlaying() {
    findWindow
    waitForFirstLoad
    waitForFrame
    kill -TERM "$gamePid"
    waitForExit
    [ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after SIGTERM"
    grep -q '^ALERT' "$gameOut" && fail "an alert: $(grep '^ALERT' "$gameOut")"
    true
}

makeGameFolder full
pinFonts
case "$case" in
descriptors-hard)
    # 6 and 9 were a trap in GLib and a wait for ever in xcb; 40 is still
    # too few for the game and its margin.
    for limit in 6 9 40; do
        startLimited -n "$limit"
        expectRefused "ulimit -n $limit" "too few files can be opened: "
        grep -qF "under the limit of $limit (ulimit -n)" "$gameDir/errors.txt" || fail "the line names no limit of $limit"
    done
    ;;
descriptors-soft)
    hard=$(ulimit -Hn)
    [ "$hard" = unlimited ] || [ "$hard" -ge 1024 ] || { echo "SKIP: a hard limit of $hard descriptors"; exit 77; }
    startLimited -Sn 9
    # Read once the process is the game (before its exec, the shell still
    # has the limits it was started with).
    softRaised() {
        [ "$(readlink "/proc/$gamePid/exe")" = "$(readlink -f "$gameDir/game/kalvento")" ] || return 1
        soft=$(awk '/^Max open files/ { print $4 }' "/proc/$gamePid/limits" 2>/dev/null)
        [ -n "$soft" ] && [ "$soft" != 9 ]
    }
    soft=""
    succeedsWithin "$e2eDeadline" softRaised || fail "the soft limit stayed at ${soft:-?} (ulimit -Sn 9)"
    [ "$soft" = "$hard" ] || fail "the soft limit is $soft, not raised to the hard limit $hard"
    expectPlaying
    ;;
address-*)
    # A sanitizer reserves terabytes of shadow memory: no such build can
    # run under an address-space limit at all.
    [ -z "${KALVENTO_SANITIZE:-}" ] || { echo "SKIP: built with the $KALVENTO_SANITIZE sanitizer"; exit 77; }
    if [ "$case" = address-too-low ]; then
        # Was a crash (SIGSEGV or an abort) within seconds.
        startLimited -v 600000
        expectRefused "ulimit -v 600000" "the address space is limited to 600000 KiB (ulimit -v)"
    else
        # Was a crash too: malloc reserved 64 MiB per thread.
        startLimited -v 1500000
        expectPlaying
        grep -q "out of memory" "$gameDir/errors.txt" && fail "out of memory: $(cat "$gameDir/errors.txt")"
    fi
    ;;
*) fail "unknown case $case" ;;
esac
echo "PASS"
