#!/usr/bin/env bash
# Installs what building, packaging, playing and testing Kalvento needs on
# Debian 12, skipping what is already there. Runs apt-get through sudo unless
# root. The Debian package needs dpkg-dev and file (for its dependencies);
# its test, lintian and man-db.
set -euo pipefail

packages=(
    cmake g++ make pkg-config dpkg-dev file
    qt6-base-dev libqt6opengl6-dev libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri libx11-dev
    fonts-dejavu-core
)
if [ "${1:-}" = "--test" ]; then
    packages+=(
        libgtest-dev libbenchmark-dev clang libclang-rt-14-dev libjpeg-dev zlib1g-dev
        xvfb xauth xdotool imagemagick x11-utils libxtst-dev openbox
        sway grim wtype jq qt6-wayland
        desktop-file-utils appstream locales
        lintian man-db
    )
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
