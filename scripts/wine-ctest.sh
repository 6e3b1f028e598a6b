#!/usr/bin/env bash
# wine-ctest.sh BUILD_DIR [CTEST ARGUMENTS]: runs a Windows build's tests under Wine. Run it on a
# display (xvfb-run -a). The wineserver is started first, apart from CTest's pipes, and warmed
# with one program: Wine's services would otherwise start with the first test and hold its output
# pipe, and CTest would wait for them for ever.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
shift
export WINEPREFIX="${WINEPREFIX:-$repo/build-windows/wine}" WINEDEBUG=-all
"$repo/scripts/wine-prefix.sh"
wineserver --persistent >/dev/null 2>&1 </dev/null
trap 'wineserver --kill >/dev/null 2>&1 || true' EXIT
wine cmd /c exit >/dev/null 2>&1 </dev/null || true
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
