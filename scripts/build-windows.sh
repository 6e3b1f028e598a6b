#!/usr/bin/env bash
# Cross-builds Kelmora for 64-bit Windows: installs what is missing, builds Qt and libarchive for
# Windows once (scripts/build-qt-windows.sh, scripts/build-libarchive-windows.sh), builds into
# build-windows/, lays out the program folder as a user gets it in build-windows/stage/, zips it
# as build-windows/Kelmora-VERSION-win64.zip and makes the setup program
# build-windows/Kelmora-VERSION-win64-setup.exe from it with NSIS.
# Extra arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --windows
scripts/build-qt-windows.sh
qt="$(scripts/build-qt-windows.sh --print-prefix)"
scripts/build-libarchive-windows.sh
archive="$(scripts/build-libarchive-windows.sh --print-prefix)"
mingw=/usr/x86_64-w64-mingw32

# Qt's own toolchain file finds the cross-built Qt and hands on to ours for the compilers.
cmake -S . -B build-windows -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/wine-run.sh" \
  -DLibArchive_INCLUDE_DIR="$archive/include" -DLibArchive_LIBRARY="$archive/lib/libarchive.a" \
  -DZLIB_INCLUDE_DIR="$mingw/include" -DZLIB_LIBRARY="$mingw/lib/libz.a" \
  -DCMAKE_BUILD_TYPE=Release -DKELMORA_GUI=ON -DKELMORA_TESTS=ON -DKELMORA_BENCH=OFF "$@" >/dev/null
cmake --build build-windows

rm -rf build-windows/stage
cmake --install build-windows --prefix build-windows/stage --strip >/dev/null
cpack --config build-windows/CPackConfig.cmake -B build-windows >/dev/null
rm -rf build-windows/_CPack_Packages
cmake --build build-windows --target setup
echo "Windows program folder: build-windows/stage; bundle: $(ls build-windows/Kelmora-*-win64.zip);" \
  "setup program: $(ls build-windows/Kelmora-*-win64-setup.exe)"
