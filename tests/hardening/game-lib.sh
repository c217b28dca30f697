# Helpers of the hardening scripts, over the end-to-end tests' helpers
# (tests/e2e/e2e-lib.sh: the game folder, the running game, its window).
# Sourced by the scripts, which run under tests/run-private.sh --xvfb.

# In a sanitizer run the game gets what every other program gets preloaded.
export KALVENTO_PRELOAD=${KALVENTO_PRELOAD:-${LD_PRELOAD:-}}
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e-lib.sh"

# tilesetLines: the tileset file names the game listed, in its order.
tilesetLines() {
    sed -n '2,/^Done\.$/p' "$gameOut" | sed '$d' | cut -f 2-
}

# waitForFirstLoad: waits until the game thread has loaded the first tileset.
waitForFirstLoad() {
    waitForLine "$gameDir/game/$(tilesetLines | head -n 1)"
}

# pickTileset <n>: picks the n-th item (1 first) of the Tileset menu; waits
#   until the menu has closed.
pickTileset() {
    openMenu Right Right Down
    local downs=()
    for _ in $(seq $(($1 - 1))); do downs+=(Down); done
    chooseInMenu "${downs[@]}" Return
}

# expectResponsive: the game still runs and has handled everything sent to
#   it so far: a report asked for now is printed, after all earlier input.
expectResponsive() {
    kill -0 "$gamePid" 2>/dev/null || fail "the game ended: $(cat "$gameDir/errors.txt")"
    askReport
    kill -0 "$gamePid" 2>/dev/null || fail "the game ended: $(cat "$gameDir/errors.txt")"
}

# expectPlayable: a new 5x4 board, then a click on a tile turns it: the
#   GUI thread takes input and the game thread draws. Needs no console.
expectPlayable() {
    focusGame
    xdotool key ctrl+n
    waitForFrame
    shot before
    clickTile 5 4 2 2
    expectDifferentSoon before after "a click did not turn a tile"
}

# closeAndExpectZero [seconds]: closes the window; the game must end with 0.
closeAndExpectZero() {
    "$SEND_CLOSE_REQUEST" "$window"
    waitForExit "${1:-$e2eDeadline}"
    [ "$gameStatus" -eq 0 ] || fail "exit status $gameStatus after closing the window"
}

# residentKilobytes: VmRSS of the game.
residentKilobytes() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$gamePid/status"
}

# waitForQuitHandlers: waits until the game catches SIGINT and SIGTERM. A
#   signal before that meets the disposition it was started with, which for
#   a background job of a script ignores SIGINT.
waitForQuitHandlers() {
    waitUntil "$e2eDeadline" "the game catching SIGINT and SIGTERM" quitHandlersSet
}

quitHandlersSet() {
    local caught
    caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$gamePid/status" 2>/dev/null)
    [ -n "$caught" ] && [ $((0x$caught & 0x4002)) -eq $((0x4002)) ]
}
