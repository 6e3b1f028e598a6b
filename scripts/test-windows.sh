#!/usr/bin/env bash
# The Windows side of the tests, after the Linux suites (it compares with build/stage): the whole
# program cross-built with MinGW-w64 and Qt for Windows (scripts/build-windows.sh, which builds
# that Qt once), its tests run under Wine on a virtual display, the zip bundle tried on the
# desktop with the stand-in checker and with its own (updprobe_bundle_test.sh: no update, an
# install by hand, the whole update from the menu), the setup program installed and removed
# again, and kelmora-query.exe compared with the Linux kelmora-query.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh
xvfb-run -a scripts/wine-ctest.sh build-windows
xvfb-run -a tests/windows/bundle_desktop_test.sh build-windows/Kelmora-*-win64.zip \
  build-windows/tests/windows/fake_updprobe.exe
xvfb-run -a tests/windows/updprobe_bundle_test.sh build-windows/Kelmora-*-win64.zip
xvfb-run -a tests/windows/setup_test.sh build-windows/Kelmora-*-win64-setup.exe build-windows/stage

# kelmora-query.exe of the program folder answers with the same bytes as the Linux kelmora-query:
# every prefecture's cities and the addresses of every 400th code of the national file.
export WINEPREFIX="${WINEPREFIX:-$PWD/build-windows/wine}"
scratch="$(mktemp -d)"
trap 'wineserver --kill >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/linux/data" "$scratch/windows/data"
cp data/KEN_ALL.CSV "$scratch/linux/data/"
cp data/KEN_ALL.CSV "$scratch/windows/data/"
build/stage/kelmora-query "$scratch/linux" </dev/null | head -n 1 | sed 's/\\n/\n/g' | grep -v '^$' |
  sed 's/^/cities\t/' >"$scratch/commands"
iconv -f CP932 -t UTF-8 data/KEN_ALL.CSV | awk -F, 'NR % 400 == 1 { gsub(/"/, "", $3); print "addr\t" $3 }' \
  >>"$scratch/commands"
build/stage/kelmora-query "$scratch/linux" <"$scratch/commands" >"$scratch/linux.out"
WINEDEBUG=-all scripts/wine-run.sh build-windows/stage/kelmora-query.exe \
  "$(winepath -w "$scratch/windows" 2>/dev/null)" \
  <"$scratch/commands" >"$scratch/windows.out"
cmp "$scratch/linux.out" "$scratch/windows.out"
echo "kelmora-query.exe: $(wc -l <"$scratch/windows.out") records, the same bytes as on Linux"
