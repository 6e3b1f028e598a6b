#!/usr/bin/env bash
# Installs what the Windows build and its tests under Wine need on Debian 12, if anything is
# missing: MinGW-w64 with the posix thread model (the toolchain calls the -posix compilers by
# name, so the system's default alternative is left as it is), Wine, and Wine's own fonts.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 fonts-wine fonts-ipafont-gothic fontconfig
  xvfb xauth xdotool xclip unzip dpkg-dev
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
