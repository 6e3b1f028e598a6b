#!/usr/bin/env bash
# Installs what building, running and testing Kelmora need on Debian 12, if anything is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  xvfb xauth fonts-ipafont-gothic
  clang libclang-rt-14-dev
  libx11-dev openbox xdotool
  python3-pyatspi at-spi2-core dbus
  librsvg2-bin desktop-file-utils appstream xclip
  libarchive-dev libssl3 ca-certificates openssl
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
