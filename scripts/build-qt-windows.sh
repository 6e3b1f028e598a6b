#!/usr/bin/env bash
# Cross-builds a small Qt 6 for 64-bit Windows (MinGW-w64, posix threads) from Debian's own qtbase
# source, the same version as the host's Qt tools, into a cache outside the repository:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/kelmora/qt-<version>-mingw-w64/
# Prints nothing and does nothing when the cache already holds that version. With --print-prefix
# it only prints that folder. The source comes
# through apt's source verbs with a private configuration (scripts/debian-source.sh).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"

# shellcheck source=scripts/cross-cache.sh
source "$repo/scripts/cross-cache.sh"
cross_cache_begin qt qt6-base-dev qt6-base "$@"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Precompiled headers and __DATE__ must not keep ccache from hitting on a rebuild.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fi

# Core, Gui, Widgets, Test, Network with the Schannel TLS back end, the windows platform plugin and
# the Windows styles; bundled zlib, PNG, PCRE2 and HarfBuzz; nothing else (GDI draws the fonts). Debian's tarball has no wintab
# source (tablet events off); qtbase 6.4.2 links qwindows.dll only without DirectWrite (GDI fonts
# then); Debian's cross patch would build androiddeployqt.
cmake -S "$source_dir" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
  "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_optimize_size=ON \
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON \
  -DFEATURE_network=ON -DFEATURE_schannel=ON -DFEATURE_openssl=OFF \
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
  -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_brotli=OFF \
  -DFEATURE_directwrite=OFF -DFEATURE_directwrite3=OFF -DFEATURE_tabletevent=OFF \
  -DFEATURE_androiddeployqt=OFF \
  -DFEATURE_direct2d=OFF -DFEATURE_freetype=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
  >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel "$(nproc)"
cmake --install "$work/build" >/dev/null
cross_cache_complete
echo "Qt $version for Windows is in $prefix"
