#!/usr/bin/env bash
# Installs what building, running and testing Kelmora need on Debian 12, if anything is missing
# (dpkg-dev, file and lintian: CPack's Debian package, its Depends from dpkg-shlibdeps, its test).
# unicode-data: the Unihan files that the character folding table is generated from.
# With --windows, also what the Windows build and its tests under Wine need: MinGW-w64 with the
# posix thread model (the toolchain file names the -posix compilers, so the system's default
# alternative stays as it is), MinGW's zlib for libarchive, Wine, Wine's own fonts, dpkg-dev for
# Qt's and libarchive's source, unzip for the bundle's test, and NSIS for the setup program.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config python3 ccache unicode-data
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  xvfb xauth fonts-ipafont-gothic
  clang libclang-rt-14-dev
  libx11-dev openbox x11-utils xdotool
  python3-pyatspi at-spi2-core dbus
  librsvg2-bin desktop-file-utils appstream xclip
  libarchive-dev libssl3 ca-certificates openssl strace
  dpkg-dev file lintian
)
if [ "${1:-}" = --windows ]; then
  packages+=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
    libz-mingw-w64-dev wine wine64 fonts-wine fontconfig dpkg-dev unzip nsis
  )
fi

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
