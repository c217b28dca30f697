#!/usr/bin/env bash
# Writes a fontconfig file that knows one family alone, DejaVu Sans (regular
# and bold), with a cache folder of its own, and prints the file's path.
# Point FONTCONFIG_FILE at it and the machine's fonts and font caches change
# nothing in what a program draws or how wide its text is.
#
#   tests/pin-fonts.sh <folder to make> <DejaVuSans.ttf>
set -eu
folder=$1
regular=$2
if [ ! -r "$regular" ]; then
    echo "pin-fonts: no DejaVu Sans at $regular (fonts-dejavu-core)" >&2
    exit 1
fi
mkdir -p "$folder/files" "$folder/cache"
ln -sf "$regular" "$folder/files/"
bold=$(dirname "$regular")/DejaVuSans-Bold.ttf
[ -r "$bold" ] && ln -sf "$bold" "$folder/files/"
# Every generic family leads to the one there is, so no request falls
# through to whatever fontconfig would match by itself.
cat >"$folder/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$folder/files</dir>
  <cachedir>$folder/cache</cachedir>
  <alias binding="same"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>monospace</family><prefer><family>DejaVu Sans</family></prefer></alias>
</fontconfig>
CONF
echo "$folder/fonts.conf"
