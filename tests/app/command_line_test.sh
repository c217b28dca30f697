#!/usr/bin/env bash
# The two programs' command lines, run with no display at all: --help and
# --version answer on standard output with status 0, anything else is named
# on standard error above the usage, with status 2.
#
#   command_line_test.sh GAME TILESET_TOOL VERSION
set -uo pipefail

game=$1
maker=$2
version=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/kalvento-args.XXXXXX")
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_DATA_HOME=$work/data

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run PROGRAM ARGUMENTS...: sets status, out and err
run() {
    "$@" >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

run "$game" --version
[ "$status" -eq 0 ] && [ "$out" = "kalvento $version" ] && [ -z "$err" ] ||
    fail "kalvento --version: status $status, out '$out', err '$err'"
run "$maker" --version
[ "$status" -eq 0 ] && [ "$out" = "kalvento-tileset $version" ] && [ -z "$err" ] ||
    fail "kalvento-tileset --version: status $status, out '$out', err '$err'"

# The usage names the two folders tilesets are listed from, as they are here.
run "$game" --help
[ "$status" -eq 0 ] && [ -z "$err" ] || fail "kalvento --help: status $status, err '$err'"
for part in "Usage: kalvento" "  $(cd "$(dirname "$game")" && pwd -P)/" "  $XDG_DATA_HOME/kalvento/tilesets/"; do
    grep -qF -- "$part" <<<"$out" || fail "kalvento --help lacks '$part': $out"
done
run "$maker" --help
[ "$status" -eq 0 ] && grep -q "kalvento/tilesets" <<<"$out" || fail "kalvento-tileset --help: status $status"

for arguments in "--bogus|unknown option '--bogus'" "Cats.ts|unexpected argument 'Cats.ts'" \
    "-display|option -display needs a value"; do
    argument=${arguments%%|*}
    run "$game" "$argument"
    [ "$status" -eq 2 ] && [ -z "$out" ] || fail "kalvento $argument: status $status, out '$out'"
    first=$(head -n 1 <<<"$err")
    [ "$first" = "kalvento: ${arguments#*|}" ] || fail "kalvento $argument: first line '$first'"
    grep -q "^Usage: kalvento" <<<"$err" || fail "kalvento $argument: no usage on standard error"
done
[ ! -e "$XDG_DATA_HOME" ] || fail "answering the command line made $XDG_DATA_HOME"

echo "command line: 1 passed, 0 failed"
