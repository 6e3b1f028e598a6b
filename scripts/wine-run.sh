#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's prefix (see wine-prefix.sh): the CTest
# emulator of the Windows build. The MinGW run-time and the cross-built Qt are put on the
# program search path; Wine passes no QT_* variable to a program, so each is handed on as
# WINEQT_*, which Wine gives the program under its own name.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$repo/build-windows/wine}"
# No debugger on a crash: winedbg would wait for ever where the program should end.
export WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
[ -f "$WINEPREFIX/.kelmora-ready" ] || "$repo/scripts/wine-prefix.sh"

windows_path() { local path="$1"; echo "Z:${path//\//\\}"; }
winepath=()
for dll in libstdc++-6.dll libwinpthread-1.dll; do
  winepath+=("$(windows_path "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")")")")
done
[ -z "${KELMORA_QT_WINDOWS:-}" ] || winepath+=("$(windows_path "$KELMORA_QT_WINDOWS/bin")")
WINEPATH="$(IFS=';'; echo "${winepath[*]}")"
export WINEPATH
export QT_FORCE_STDERR_LOGGING=1
while IFS='=' read -r name _; do
  export "WINE$name=${!name}"
done < <(env | grep -E '^QT_[A-Za-z0-9_]*=' || true)
exec wine "$@"
