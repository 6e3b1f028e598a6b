#!/usr/bin/env bash
# bundle_desktop_test.sh ZIP CHECKER: the Windows bundle as a user meets it, under Wine on the
# X display of DISPLAY (run it under xvfb-run). The zip is unpacked into a scratch folder and
# CHECKER (the stand-in update checker, fake_updprobe.exe) is put in as sub_program\updprobe.exe;
# the programs are then driven with real key events (xdotool) and the clipboard is read from X
# (xclip):
#  - Kelmora.exe shows its window titled Kelmora in front once the check found nothing, with the
#    47 prefectures; a code search typed with the keys finds its addresses and the copy puts them
#    on the clipboard; a second Kelmora.exe exits with 1;
#  - an update announced at start-up ends Kelmora.exe before any window, and the launcher shows
#    its completion box and starts the new Kelmora.exe, whose window comes to the front;
#  - the menu command checks again, and an update then ends Kelmora.exe with 0;
#  - launcher.exe imports no Qt.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
zip="$(realpath "$1")"
checker="$(realpath "$2")"
# shellcheck source=wine_session.sh
source "$repo/tests/windows/wine_session.sh"
keep_wineserver

# shellcheck source=desktop_checks.sh
source "$repo/tests/windows/desktop_checks.sh"

unzip -q "$zip" -d "$scratch/unpacked"
program="$(find "$scratch/unpacked" -name Kelmora.exe -printf '%h\n' | head -n 1)"
[ -n "$program" ] || { echo "no Kelmora.exe in $zip" >&2; exit 1; }
mkdir -p "$program/sub_program"
cp "$checker" "$program/sub_program/updprobe.exe"
windows_program="$(winepath -w "$program" 2>/dev/null)"
handshake="$(winepath -u "$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')" 2>/dev/null)/kelmora"
rm -rf "$handshake"

# The stand-in checker's steering (see fake_updprobe.cpp): Wine hands on WINE-prefixed variables
# under their own names only for Qt's; these are plain.
export KELMORA_PROBE_PLAN="$scratch/plan" KELMORA_PROBE_LOG="$scratch/log"
plan() { printf '%s\n' "$@" >"$KELMORA_PROBE_PLAN"; : >"$KELMORA_PROBE_LOG"; }
log() { tr -d '\r' <"$KELMORA_PROBE_LOG" | sed 's/ cwd=[^ ]*//' | paste -sd ' ' -; }

start_kelmora() {
  (cd "$program" && exec wine ./Kelmora.exe >>"$scratch/kelmora.out" 2>&1) &
  kelmora=$!
  pids+=("$kelmora")
}
# Waits for Kelmora.exe's end and sets ended to its exit code, or "running".
await_end() {
  local pid="$1" seconds="$2"
  ended=running
  if eventually "$seconds" bash -c "! kill -0 $pid 2>/dev/null"; then
    wait "$pid" && ended=0 || ended=$?
  fi
}

echo "== launcher.exe links no Qt"
qt_imports="$(x86_64-w64-mingw32-objdump -p "$program/launcher.exe" | grep -c 'DLL Name: Qt6' || true)"
check "Qt DLLs that launcher.exe imports" 0 "$qt_imports"

# The Linux build's answers, which kelmora-query.exe is checked to give byte for byte: one line
# a command, the items of a list joined by \n, after the line of the prefectures.
answers() { printf '%s\n' "$@" | "$repo/build/stage/kelmora-query" "$repo/build/stage" | tail -n +2; }
first_item() { sed 's/\\n.*//'; }
# The postal code of a prefecture's first town area in its first city, as the lists offer them.
first_code() {
  local city town
  city="$(answers "cities	$1" | first_item)"
  town="$(answers "cities	$1" "towns	$city" | tail -n 1 | first_item)"
  answers "cities	$1" "towns	$city" "code	$city	$town" | tail -n 1
}

# Closes the message box titled $1 with Enter, as a user does.
close_box() {
  shown "$1" || return 1
  focus "$1"
  keys Return
  eventually 10 gone "$1"
}
# Searches, copies the result and closes the copy's information box; prints the clipboard. The
# focus is on the search button when called. The search passes the focus on to the radio
# buttons, and Shift+Tab from there reaches the copy button, which has the focus again after.
search_and_copy() {
  keys space shift+Tab space
  eventually 10 shown "情報" || { echo "(no information box after the copy)"; return; }
  close_box "情報" || true
  clipboard
}
# Chooses the prefecture reached by the given keys on the prefecture list (the focus on it), the
# first city and the first town area, and prints the code that the search and copy give.
code_after() {
  keys "$@" Tab Down Tab Down Tab
  search_and_copy
  keys Tab Tab  # from the copy button round to the prefecture list
}

echo "== no update at start-up: the window in front, the 47 prefectures, a code search and the copy"
plan "none 300"
start_kelmora
eventually 60 shown Kelmora && pass "the window titled Kelmora shows" || fail "no window titled Kelmora"
eventually 10 focused_on Kelmora && pass "the window has the focus" || fail "the window does not have the focus"
check "the checker's steps" "started folder=empty removed" "$(log)"
missing "$handshake" && pass "the handshake folder is gone" || fail "the handshake folder is left"

# The first item after （なし） is 北海道, Down as often as there are prefectures and more stops at
# 沖縄県, and 46 times Up from there comes back to 北海道: 47 prefectures, in the file's order.
keys Tab  # from the radio buttons to the prefecture list
check "the first prefecture" "$(first_code 北海道)" "$(code_after Down)"
check "the last prefecture" "$(first_code 沖縄県)" "$(code_after $(printf 'Down %.0s' {1..60}))"
check "46 above the last" "$(first_code 北海道)" "$(code_after $(printf 'Up %.0s' {1..46}))"
check "one below the first" "$(first_code 青森県)" "$(code_after Down)"

# A code search with the keys alone: Shift+Tab to the radio buttons, Down to the code search,
# whose handler puts the focus in the code entry.
keys shift+Tab Down
xdotool type --delay 60 1000005
keys Tab
check "the addresses of 1000005 on the clipboard" "$(answers "addr	1000005" | sed 's/\\n/\n/g; /^$/d')" "$(search_and_copy)"

echo "== a second Kelmora.exe exits with 1 after its refusal"
(cd "$program" && exec wine ./Kelmora.exe >>"$scratch/second.out" 2>&1) &
second=$!
pids+=("$second")
eventually 30 shown "エラー" && pass "the refusal box shows" || fail "no refusal box"
close_box "エラー" || fail "the refusal box does not close"
await_end "$second" 30
check "exit code of the second Kelmora.exe" 1 "$ended"
shown Kelmora && pass "the first goes on" || fail "the first window is gone"

echo "== the menu command: no update, then an update that ends Kelmora.exe"
plan "none 300" "update 300"
focus Kelmora
keys alt+h l
eventually 20 bash -c "[ \"\$(grep -c . '$KELMORA_PROBE_LOG')\" = 2 ]" || true
eventually 10 missing "$handshake" && pass "no update: the folder is removed" || fail "the folder is left"
await_end "$kelmora" 1
check "Kelmora.exe after a check without an update" running "$ended"
focus Kelmora
keys alt+h l
await_end "$kelmora" 30
check "exit code of Kelmora.exe after an update from the menu" 0 "$ended"
check "the checker's steps" "started folder=empty removed started folder=empty announced" "$(log)"
[ -d "$handshake/update" ] && pass "update is announced in the handshake folder" || fail "no update folder"
rm -rf "$handshake"

echo "== an update at start-up: Kelmora.exe ends at once, the launcher starts the new one"
# The stand-in installs: once Kelmora.exe has ended, it names the program folder in the handshake
# folder and starts launcher.exe.
export KELMORA_PROBE_INSTALL="$windows_program" KELMORA_PROBE_LAUNCHER="$windows_program\\launcher.exe"
plan "update 300"
start_kelmora
await_end "$kelmora" 30
check "exit code of Kelmora.exe when an update was announced" 0 "$ended"
eventually 30 shown "情報" && pass "the launcher's completion box shows" || fail "no completion box"
shown Kelmora && fail "Kelmora.exe started before the box was closed" || pass "Kelmora.exe waits for the box"
close_box "情報" || fail "the completion box does not close"
eventually 60 shown Kelmora && pass "the new Kelmora.exe shows its window" || fail "no new window"
eventually 10 focused_on Kelmora && pass "the new window is in front" || fail "the new window is not in front"
check "the checker's steps" "started folder=empty announced launcher-started" "$(log)"
eventually 10 missing "$handshake" && pass "the new Kelmora.exe deleted the folder" || fail "the folder is left"
focus Kelmora
keys ctrl+e
eventually 20 gone Kelmora &&
  pass "Ctrl+E closes the new Kelmora.exe" || fail "the new Kelmora.exe does not close"

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "the Windows bundle passed on the desktop"
