# Helpers of the hardening scripts, over the end-to-end tests' helpers
# (tests/e2e/e2e-lib.sh: the game folder, the running game, its window).
# Sourced by the scripts, which run under tests/with-xvfb.sh.

# In a sanitizer run the game gets what every other program gets preloaded.
export KALVENTO_PRELOAD=${KALVENTO_PRELOAD:-${LD_PRELOAD:-}}
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e-lib.sh"

# tilesetLines: the tileset file names the game listed, in its order.
tilesetLines() {
    sed -n '2,/^Done\.$/p' "$gameOut" | sed '$d' | cut -f 2-
}

# waitForFirstLoad: waits until the game thread has loaded the first tileset.
waitForFirstLoad() {
    waitForLine "$gameDir/game/$(tilesetLines | head -n 1)" 20
}

# pickTileset <n>: picks the n-th item (1 first) of the Tileset menu.
pickTileset() {
    menuKeys Right Right Down
    sleep 0.3
    local downs=()
    for _ in $(seq $(($1 - 1))); do downs+=(Down); done
    xdotool key "${downs[@]}" Return
}

# expectAliveFor <seconds>: the game is still running that long from now.
expectAliveFor() {
    local tenths=$(($1 * 10))
    for _ in $(seq "$tenths"); do
        kill -0 "$gamePid" 2>/dev/null || fail "the game ended: $(cat "$gameDir/errors.txt")"
        sleep 0.1
    done
}

# closeAndExpectZero <seconds>: closes the window; the game must end with 0.
closeAndExpectZero() {
    "$SEND_CLOSE_REQUEST" "$window"
    waitForExit "$1"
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
    local caught
    for _ in $(seq 200); do
        caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$gamePid/status" 2>/dev/null)
        [ -n "$caught" ] && [ $((0x$caught & 0x4002)) -eq $((0x4002)) ] && return 0
        sleep 0.01
    done
    fail "the game never caught SIGINT and SIGTERM"
}
