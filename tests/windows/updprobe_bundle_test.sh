#!/usr/bin/env bash
# updprobe_bundle_test.sh ZIP: the bundle's own update checker, sub_program\updprobe.exe, under
# Wine on the X display of DISPLAY (run it under xvfb-run), against serve.py on 127.0.0.1. The
# zip is unpacked as a user does, into C:\郵便\Kelmora, a folder whose path holds characters
# outside ASCII, and everything below runs there:
#  - every way without an update (nothing listening, HTTP 500, a zip that is not one, the same
#    data, and not modified since the last check, 304): the handshake folder goes, data\ stays;
#  - updprobe.exe --install of a zip with changed data: kelmora-query.exe then answers the
#    change, and --status tells the month, the rows and the outcome; the same for a jigyosyo.zip
#    with a changed business name, which replaces data\JIGYOSYO.CSV alone;
#  - the whole update from the menu: Kelmora.exe runs, the source then offers changed data,
#    ヘルプ → 最新版の確認と更新 starts the check, Kelmora.exe ends, data\ is replaced, launcher.exe
#    shows its completion box and starts the new Kelmora.exe, whose code search finds the changed
#    town (typed with xdotool, read from the clipboard with xclip).
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
zip="$(realpath "$1")"
# shellcheck source=wine_session.sh
source "$repo/tests/windows/wine_session.sh"
program="$WINEPREFIX/drive_c/郵便/Kelmora"
leftovers+=("$WINEPREFIX/drive_c/郵便")
keep_wineserver

# shellcheck source=desktop_checks.sh
source "$repo/tests/windows/desktop_checks.sh"

rm -rf "$program"
mkdir -p "$program"
unzip -q "$zip" -d "$scratch/unpacked"
cp -r "$(find "$scratch/unpacked" -name Kelmora.exe -printf '%h\n' | head -n 1)"/. "$program/"
[ -f "$program/sub_program/updprobe.exe" ] || { echo "no sub_program\\updprobe.exe in $zip" >&2; exit 1; }
handshake="$(windows_folder TEMP)/kelmora"
cache="$(windows_folder LOCALAPPDATA)/kelmora"
rm -rf "$handshake" "$cache"
# The checker's cache goes at the end too: the setup test that follows compares the user's profile.
leftovers+=("$cache")

# The served zips: the bundled data, the same with two town areas changed, and bytes that are no zip.
mkdir -p "$scratch/root"
python3 - "$program/data/KEN_ALL.CSV" "$scratch/root" <<'PY'
import sys, zipfile
national, root = sys.argv[1], sys.argv[2]
data = open(national, "rb").read()
def zip_of(name, csv):
    with zipfile.ZipFile(f"{root}/{name}", "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo("KEN_ALL.CSV", (2026, 12, 1, 0, 0, 0)), csv)
changed = data
for code, town in (("0600001", "新北一条西"), ("0600002", "新北二条西")):
    row = changed.index(f'"{code}"'.encode())
    end = changed.index(b"\r\n", row)
    fields = changed[row:end].split(b",")
    fields[6] = f'"{town}"'.encode("cp932")  # the town area, the 9th field of the row
    changed = changed[:row] + b",".join(fields) + changed[end:]
zip_of("same.zip", data)
zip_of("changed.zip", changed)
# The business file with the office of 0608406 renamed, as the publisher zips it.
business = open(national.replace("KEN_ALL.CSV", "JIGYOSYO.CSV"), "rb").read()
row = business.rfind(b"\n", 0, business.index(b'"0608406"')) + 1
end = business.index(b"\r\n", row)
renamed = business[row:end].replace("北海道テレビ放送　株式会社".encode("cp932"), "北海道テレビ放送　新社".encode("cp932"))
assert renamed != business[row:end]
with zipfile.ZipFile(f"{root}/jigyosyo.zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr(zipfile.ZipInfo("JIGYOSYO.CSV", (2026, 12, 1, 0, 0, 0)), business[:row] + renamed + business[end:])
open(f"{root}/bad.zip", "wb").write(b"PK\x03\x04 this is not a zip at all" * 100)
PY
python3 "$repo/tests/updprobe/serve.py" --root "$scratch/root" --log "$scratch/requests" \
  --port-file "$scratch/port" --lifetime 600 &
pids+=($!)
eventually 20 test -f "$scratch/port" || { echo "serve.py did not start" >&2; exit 1; }
server="http://127.0.0.1:$(cat "$scratch/port")"
unused="http://127.0.0.1:$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"

data_digest() { (cd "$program/data" && sha256sum * | sha256sum); }
installed="$(data_digest)"
installed_national="$(sha256sum <"$program/data/KEN_ALL.CSV" | cut -d' ' -f1)"
checker() { (cd "$program" && exec wine sub_program/updprobe.exe "$@"); }
# Kelmora.exe's part: the handshake folder, then the checker with the source given.
check_with() {
  mkdir -p "$handshake"
  KELMORA_UPDATE_URL="$1" checker >>"$scratch/checker.out" 2>&1 && code=0 || code=$?
}
outcome() { tr -d '\r' <"$cache/updprobe.state" | sed -n 's/^outcome=//p'; }
query() { printf '%s\n' "$@" | (cd "$program" && wine ./kelmora-query.exe "$(winepath -w "$program")" 2>/dev/null) |
  tr -d '\r' | tail -n +2; }

echo "== every way without an update leaves data\\ alone and removes the handshake folder"
while IFS='|' read -r name url expected; do
  check_with "$url"
  check "$name: exit code" "$expected" "$code"
  missing "$handshake" && pass "$name: the handshake folder is gone" || fail "$name: the handshake folder is left"
  check "$name: data\\ unchanged" "$installed" "$(data_digest)"
done <<CASES
nothing listening|$unused/zip/same.zip|2
HTTP 500|$server/status/500|2
a zip that is no zip|$server/zip/bad.zip|2
the same data|$server/zip/same.zip|0
CASES
check "the same data: the outcome" "新しいデータはありません（今のデータと同じです）" "$(outcome)"
# A day later, the same source: a conditional request, answered 304.
sed -i 's/^checked=.*/checked=1/' "$cache/updprobe.state"
check_with "$server/zip/same.zip"
check "not modified: exit code" 0 "$code"
missing "$handshake" && pass "not modified: the handshake folder is gone" || fail "not modified: the folder is left"
check "not modified: data\\ unchanged" "$installed" "$(data_digest)"
check "not modified: the outcome" "新しいデータはありません" "$(outcome)"
tail -n 1 "$scratch/requests" | grep -q 'inm="' && pass "the last request was conditional" ||
  fail "the last request carried no ETag: $(tail -n 1 "$scratch/requests")"

echo "== updprobe.exe --install, then --status"
town() { query "addr	0600001" | sed 's/.*北海道札幌市中央区//'; }
check "the town of 0600001 before" "北一条西" "$(town)"
checker --install "$(winepath -w "$scratch/root/changed.zip")" >"$scratch/install.out" 2>&1 && code=0 || code=$?
check "--install: exit code" 0 "$code"
grep -q '郵便番号データを2026年12月版に更新しました' "$scratch/install.out" && pass "--install reports the month" ||
  fail "--install said: $(cat "$scratch/install.out")"
check "the town of 0600001 after --install" "新北一条西" "$(town)"
check "data\\KEN_ALL.CSV.previous is the old data" "$installed_national" \
  "$(sha256sum <"$program/data/KEN_ALL.CSV.previous" | cut -d' ' -f1)"
checker --status >"$scratch/status.out" 2>&1 && code=0 || code=$?
check "--status: exit code" 0 "$code"
check "--status: the data line" "データ: 郵便番号データ 2026年12月版" "$(tr -d '\r' <"$scratch/status.out" | sed -n 1p)"
check "--status: the rows" "件数: $(tr -d '\r' <"$program/data/KEN_ALL.CSV" | grep -c .)" \
  "$(tr -d '\r' <"$scratch/status.out" | sed -n 2p)"
grep -q '^結果: 2026年12月版に更新しました（--install）' "$scratch/status.out" && pass "--status: the outcome" ||
  fail "--status said: $(cat "$scratch/status.out")"

echo "== updprobe.exe --install of the business file"
office() { query "addr	0608406" | sed 's/.*１丁目６番地 //'; }
check "the office of 0608406 before" "北海道テレビ放送　株式会社" "$(office)"
national_now="$(sha256sum <"$program/data/KEN_ALL.CSV" | cut -d' ' -f1)"
checker --install "$(winepath -w "$scratch/root/jigyosyo.zip")" >"$scratch/business.out" 2>&1 && code=0 || code=$?
check "--install jigyosyo.zip: exit code" 0 "$code"
check "the office of 0608406 after --install" "北海道テレビ放送　新社" "$(office)"
check "--install jigyosyo.zip: data\\KEN_ALL.CSV unchanged" "$national_now" \
  "$(sha256sum <"$program/data/KEN_ALL.CSV" | cut -d' ' -f1)"

echo "== the whole update from the menu, into C:\\郵便\\Kelmora"
# Back to the bundled data; the source offers it, so the check at start-up finds nothing new.
cp "$scratch/root/same.zip" "$scratch/root/current.zip"
checker --install "$(winepath -w "$scratch/root/same.zip")" >/dev/null 2>&1 || fail "--install of the bundled data"
check "the town of 0600001 before the update" "北一条西" "$(town)"
rm -rf "$handshake" "$cache"
(cd "$program" && KELMORA_UPDATE_URL="$server/zip/current.zip" exec wine ./Kelmora.exe >>"$scratch/kelmora.out" 2>&1) &
kelmora=$!
pids+=("$kelmora")
eventually 60 shown Kelmora && pass "Kelmora.exe shows its window" || fail "no window titled Kelmora"
eventually 20 missing "$handshake" && pass "the check at start-up removed the folder" || fail "the folder is left"
cp "$scratch/root/changed.zip" "$scratch/root/current.zip"
focus Kelmora
keys alt+h l
eventually 60 bash -c "! kill -0 $kelmora 2>/dev/null" && pass "Kelmora.exe ends for the update" ||
  fail "Kelmora.exe did not end"
eventually 60 shown "情報" && pass "launcher.exe shows its completion box" || fail "no completion box"
check "the town of 0600001 after the update" "新北一条西" "$(town)"
focus "情報"
keys Return
eventually 60 shown Kelmora && pass "the new Kelmora.exe shows its window" || fail "no new window"
eventually 20 missing "$handshake" && pass "the handshake folder is gone" || fail "the handshake folder is left"
check "the outcome" "2026年12月版に更新しました" "$(outcome)"
# The new window answers from the new data: a code search typed with the keys (the focus starts on
# the radio buttons; the code search's button puts it in the code entry), then the copy, whose
# information box is closed with Enter.
focus Kelmora
keys Down
xdotool type --delay 60 0600001
keys Tab space shift+Tab space
if eventually 20 shown "情報"; then
  focus "情報"
  keys Return
  eventually 10 gone "情報" || fail "the copy's box does not close"
fi
check "the new Kelmora.exe's answer for 0600001" "北海道札幌市中央区新北一条西" "$(clipboard)"
focus Kelmora
keys ctrl+e
eventually 20 gone Kelmora && pass "Ctrl+E closes the new Kelmora.exe" || fail "the new Kelmora.exe does not close"

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed; the checker said:" >&2
  cat "$scratch/checker.out" >&2
  exit 1
fi
echo "the bundle's update checker passed under Wine"
