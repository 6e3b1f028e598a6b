#!/usr/bin/env bash
# The Windows side of the tests, after the Linux suites (it compares with build/stage): the whole
# program cross-built with MinGW-w64 and Qt for Windows (scripts/build-windows.sh, which builds
# that Qt once), its tests run under Wine on a virtual display, the zip bundle tried on the
# desktop with the stand-in checker and with its own (updprobe_bundle_test.sh: no update, an
# install by hand, the whole update from the menu), the setup program installed and removed
# again, and kelmora-query.exe and kelmora-convert.exe compared with the Linux programs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh
xvfb-run -a scripts/wine-ctest.sh build-windows
xvfb-run -a tests/windows/bundle_desktop_test.sh build-windows/Kelmora-*-win64.zip \
  build-windows/tests/windows/fake_updprobe.exe
xvfb-run -a tests/windows/updprobe_bundle_test.sh build-windows/Kelmora-*-win64.zip
xvfb-run -a tests/windows/setup_test.sh build-windows/Kelmora-*-win64-setup.exe build-windows/stage

# kelmora-query.exe of the program folder answers with the same bytes as the Linux kelmora-query:
# every prefecture's cities, the addresses of every 400th code of the national file, and
# addresses read whole (match): every 1000th town area of the national file, and written as people
# write them, with each verdict (match, ambiguous, city, none) and bad input (control characters,
# U+FFFD, code page 932 bytes, a TAB, romaji, 20,000 characters, nothing).
export WINEPREFIX="${WINEPREFIX:-$PWD/build-windows/wine}"
scratch="$(mktemp -d)"
trap 'wineserver --kill >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/linux/data" "$scratch/windows/data"
cp data/KEN_ALL.CSV data/JIGYOSYO.CSV "$scratch/linux/data/"
cp data/KEN_ALL.CSV data/JIGYOSYO.CSV "$scratch/windows/data/"
build/stage/kelmora-query "$scratch/linux" </dev/null | head -n 1 | sed 's/\\n/\n/g' | grep -v '^$' |
  sed 's/^/cities\t/' >"$scratch/commands"
iconv -f CP932 -t UTF-8 data/KEN_ALL.CSV | awk -F, 'NR % 400 == 1 { gsub(/"/, "", $3); print "addr\t" $3 }' \
  >>"$scratch/commands"
iconv -f CP932 -t UTF-8 data/KEN_ALL.CSV | awk -F, 'NR % 1000 == 1 { gsub(/"/, ""); print $7 $8 $9 }' \
  >"$scratch/addresses"
printf '%s\n' '〒100-0005 東京都千代田区丸の内１－１－１ ビル21 3F' '〒060-0001 札幌市中央区北一条西２丁目' \
  '京都市中京区烏丸通三条下る饅頭屋町' '北海道札幌市中央区大通西１０丁目' '〒100-0001 東京都千代田区丸の内1-1' \
  '北海道札幌市中央区どこか' '神奈川県府中市' 'Tokyo-to Chiyoda-ku Marunouchi' >>"$scratch/addresses"
sed 's/^/match\t/' "$scratch/addresses" >>"$scratch/commands"
{
  printf 'match\t\n'
  printf 'match\t\x01\x1b[2J\n'
  printf 'match\t\xef\xbf\xbd\n'
  printf 'match\t\x93\x8c\x8b\x9e\x93\x73\n'
  printf 'match\t東京都\t千代田区\n'
  printf 'match\t%s\n' "$(printf 'あ%.0s' {1..20000})"
} >>"$scratch/commands"
build/stage/kelmora-query "$scratch/linux" <"$scratch/commands" >"$scratch/linux.out"
WINEDEBUG=-all scripts/wine-run.sh build-windows/stage/kelmora-query.exe \
  "$(winepath -w "$scratch/windows" 2>/dev/null)" \
  <"$scratch/commands" >"$scratch/windows.out"
cmp "$scratch/linux.out" "$scratch/windows.out"
echo "kelmora-query.exe: $(wc -l <"$scratch/windows.out") records, the same bytes as on Linux"

# kelmora-convert.exe, which the zip carries, writes the same bytes as the Linux kelmora-convert:
# the addresses above as a list in a folder with a Japanese name, with the defaults and with other
# choices.
unzip -l build-windows/Kelmora-*-win64.zip | grep -q '/kelmora-convert\.exe$'
mkdir -p "$scratch/一覧"
{ echo 住所 && cat "$scratch/addresses"; } >"$scratch/一覧/住所一覧.csv"
convert_both() {
  local name=$1
  shift
  build/stage/kelmora-convert "$scratch/linux" "$scratch/一覧/住所一覧.csv" "$scratch/linux-$name.csv" "$@"
  WINEDEBUG=-all scripts/wine-run.sh build-windows/stage/kelmora-convert.exe \
    "$(winepath -w "$scratch/windows" 2>/dev/null)" "$(winepath -w "$scratch/一覧/住所一覧.csv" 2>/dev/null)" \
    "$(winepath -w "$scratch/一覧/windows-$name.csv" 2>/dev/null)" "$@"
  cmp "$scratch/linux-$name.csv" "$scratch/一覧/windows-$name.csv"
}
convert_both defaults
convert_both choices --header --code-form mark --encoding cp932 --columns code,verdict,town,rest
echo "kelmora-convert.exe: $(wc -l <"$scratch/linux-defaults.csv") rows, the same bytes as on Linux"
