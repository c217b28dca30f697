#!/usr/bin/env bash
# Runs one command against a private Xvfb server and exits with its status.
# Xvfb picks a free display itself (-displayfd), so parallel test runs never
# collide on a display number; the server is stopped however the command ends.
#
#   tests/with-xvfb.sh <command> [arguments...]
#
# The test runner, tests/run-private.sh --xvfb, starts its tests through it.
set -u

if [ $# -eq 0 ]; then
    echo "usage: $0 <command> [arguments...]" >&2
    exit 2
fi

workDir=$(mktemp -d "${TMPDIR:-/tmp}/with-xvfb.XXXXXX")
xvfbPid=""
commandPid=""

stopAll() {
    [ -n "$commandPid" ] && kill "$commandPid" 2>/dev/null
    if [ -n "$xvfbPid" ]; then
        kill "$xvfbPid" 2>/dev/null
        wait "$xvfbPid" 2>/dev/null
    fi
    rm -rf "$workDir"
}
trap stopAll EXIT
# A signal (a ctest timeout, Ctrl-C) must still stop the server: leave through
# the EXIT trap with the usual 128+signal status.
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# Xvfb writes the display number and a newline to fd 3 once it accepts clients.
# -noreset: by default the server resets itself when its last client leaves,
# and refuses connections while it does. Where no window manager stays
# connected, a test's xdotool that looked for the window before the game was
# up would then leave the game's first connection refused ("no display").
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$workDir/display" 2>"$workDir/xvfb.log" &
xvfbPid=$!

for _ in $(seq 300); do  # up to 30 s: a loaded machine starts servers slowly
    if [ "$(wc -l <"$workDir/display")" -ge 1 ]; then
        break
    fi
    if ! kill -0 "$xvfbPid" 2>/dev/null; then
        break
    fi
    sleep 0.1
done

displayNumber=$(head -n 1 "$workDir/display")
if [ -z "$displayNumber" ] || ! kill -0 "$xvfbPid" 2>/dev/null; then
    echo "with-xvfb: Xvfb failed to start; its output was:" >&2
    cat "$workDir/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$displayNumber"

# Run the command in the background and wait for it, so that the signal traps
# above fire at once instead of after the command ends. Standard input is
# handed on explicitly (a background job would otherwise get /dev/null).
"$@" <&0 &
commandPid=$!
wait "$commandPid"
status=$?
commandPid=""
exit "$status"
