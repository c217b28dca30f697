#!/usr/bin/env bash
# Makes the Debian package with CPack into a private folder and checks it:
# lintian finds no error, no warning and no hardening gap; the programs are
# in /usr/games beside the game's own folder; the desktop entry starts the
# launcher by its absolute path; the control fields are those of a game.
#
#   debian_package_test.sh BUILD_DIR VERSION
set -euo pipefail

buildDir=$1
version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kalvento-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || fail "$tool is missing; tools/install-deps.sh --test installs it"
done

cpack --config "$buildDir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$work/kalvento_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work")"

# Informational, pedantic and experimental tags are shown; errors, warnings
# and the hardening tags (some of them informational) fail the test.
status=0
lintian --fail-on error,warning --display-info --display-experimental --pedantic "$deb" >"$work/lintian.txt" 2>&1 ||
    status=$?
echo "--- lintian (exit status $status):"
grep -v "running with root privileges" "$work/lintian.txt" || true
! grep -qE "^(E|W): " "$work/lintian.txt" || fail "lintian reports errors or warnings"
! grep -q "hardening-" "$work/lintian.txt" || fail "lintian finds the programs not hardened"
[ "$status" -eq 0 ] || fail "lintian ended with status $status"

field() {
    dpkg-deb --field "$deb" "$1"
}
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends: $(field Recommends)"
for library in libc6 libqt6widgets6 libqt6gui6 libqt6core6; do
    field Depends | grep -qE "(^|, )$library( |,|$)" || fail "Depends lacks $library: $(field Depends)"
done

dpkg-deb --contents "$deb" | awk '{ print $6, $7, $8 }' >"$work/contents"
expectEntry() {  # the line of dpkg-deb --contents for one path, less its first columns
    grep -qxF -- "$1" "$work/contents" || fail "the package lacks \"$1\""
}
expectEntry "./usr/games/kalvento -> ../lib/kalvento/kalvento"
expectEntry "./usr/games/kalvento-tileset  "
for file in kalvento TileBack.rgb Background.rgb Shapes.ts Letters.ts Symbols.ts; do
    expectEntry "./usr/lib/kalvento/$file  "
done
for file in doc/kalvento/copyright doc/kalvento/changelog.gz man/man6/kalvento.6.gz man/man6/kalvento-tileset.6.gz; do
    expectEntry "./usr/share/$file  "
done
! grep -q "^\./usr/bin/" "$work/contents" || fail "the package has /usr/bin: $(grep "^\./usr/bin/" "$work/contents")"

mkdir "$work/root"
dpkg-deb --extract "$deb" "$work/root"
grep -qx "Exec=/usr/games/kalvento" "$work/root/usr/share/applications/"*.desktop ||
    fail "Exec line: $(grep -h '^Exec=' "$work/root/usr/share/applications/"*.desktop)"

echo "debian package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
echo "debian package: 1 passed, 0 failed"
