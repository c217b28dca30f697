#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the layout: the game
# folder with its pictures, the relative launcher link, the tileset maker,
# a desktop entry, icons and metainfo that pass the freedesktop checkers,
# the manual pages, the licence and the changelog. The prefix has a blank and
# an apostrophe in its name, which the desktop entry's Exec= must quote.
#
#   install_layout_test.sh BUILD_DIR APP_ID VERSION
set -euo pipefail

buildDir=$1
appId=$2
version=$3
prefix=$(mktemp -d "${TMPDIR:-/tmp}/kalvento's install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expectSize() {  # FILE BYTES
    [ -f "$1" ] || fail "$1 is missing"
    [ "$(stat -c %s "$1")" -eq "$2" ] || fail "$1 has $(stat -c %s "$1") bytes, not $2"
}

cmake --install "$buildDir" --prefix "$prefix" >/dev/null

game=$prefix/lib/kalvento
expectSize "$game/TileBack.rgb" 49184
expectSize "$game/Background.rgb" 196640
for tileset in Shapes Letters Symbols; do
    expectSize "$game/$tileset.ts" 131104
done

[ -x "$game/kalvento" ] || fail "the game is not installed in $game"
[ -L "$prefix/bin/kalvento" ] || fail "bin/kalvento is not a symbolic link"
[ "$(readlink "$prefix/bin/kalvento")" = ../lib/kalvento/kalvento ] ||
    fail "bin/kalvento points to $(readlink "$prefix/bin/kalvento")"
[ "$(readlink -f "$prefix/bin/kalvento")" = "$(readlink -f "$game/kalvento")" ] ||
    fail "bin/kalvento does not lead to the game"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/kalvento" --version)" = "kalvento $version" ] ||
    fail "kalvento --version"
[ ! -e "$prefix/games" ] || fail "a plain install has games/, which only the Debian package uses"

"$prefix/bin/kalvento-tileset" --help | grep -q -- "--sheet" || fail "kalvento-tileset --help"
[ "$("$prefix/bin/kalvento-tileset" --version)" = "kalvento-tileset $version" ] || fail "kalvento-tileset --version"

# The menu starts the launcher by its absolute path, whatever PATH the
# desktop session has; a path with a blank goes in double quotes.
desktop=$prefix/share/applications/$appId.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
grep -qxF "Exec=\"$prefix/bin/kalvento\"" "$desktop" || fail "Exec line: $(grep '^Exec=' "$desktop")"
grep -qx "Icon=$appId" "$desktop" || fail "Icon line"

metainfo=$prefix/share/metainfo/$appId.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

grep -qx "StartupWMClass=$appId" "$desktop" || fail "StartupWMClass line"

for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$appId.png
    [ "$(identify -format '%w %h' "$icon")" = "$size $size" ] || fail "$icon is not ${size}x${size}"
done
svg=$prefix/share/icons/hicolor/scalable/apps/$appId.svg
grep -q "<svg" "$svg" || fail "$svg is not an SVG"
xmllint --noout "$svg" 2>/dev/null || python3 -c "import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])" "$svg" ||
    fail "$svg is not well-formed XML"

for page in kalvento kalvento-tileset; do
    manual=$prefix/share/man/man6/$page.6.gz
    [ -f "$manual" ] || fail "$manual is missing"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$manual" 2>&1 >/dev/null) ||
        fail "man cannot show $manual"
    [ -z "$warnings" ] || fail "man warns about $manual: $warnings"
    zcat "$manual" | grep -q "Kalvento $version" || fail "$manual does not give version $version"
done
grep -q "^License: MIT$" "$prefix/share/doc/kalvento/copyright" || fail "the copyright file names no licence"
zcat "$prefix/share/doc/kalvento/changelog.gz" | head -n 1 | grep -q "^kalvento ($version) " ||
    fail "the changelog does not begin with version $version"

echo "install layout: 1 passed, 0 failed"
