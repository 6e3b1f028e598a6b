#!/usr/bin/env bash
# setup_test.sh SETUP STAGE: the setup program as an administrator's script and a user meet it,
# under Wine on the X display of DISPLAY (run it under xvfb-run). Twice: into the default folder
# %LOCALAPPDATA%\Programs\Kelmora, and with /D into a folder with a Japanese name (and /DESKTOP).
#  - /S installs without a word, also over an older version (made here from a copy of STAGE with
#    one file more), of which nothing is left: every file of STAGE (the program folder) and the uninstaller,
#    the Start menu link (and the desktop link only when asked for), the user's uninstall key
#    with its display name, version, publisher, icon and size;
#  - the installed Kelmora.exe shows its window; setup with its pages asks first to close it,
#    and its OK closes it; setup run again (/S) while it runs closes it and installs over the
#    earlier installation;
#  - its pages are in Japanese on a Japanese system and in English on others;
#  - the programs and setup itself carry version information (product, version, description,
#    copyright) for Explorer's Properties;
#  - the silent uninstall leaves no file, link or key of it, takes Kelmora's working files out of
#    the temporary folder, and changes nothing else in the user's profile.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
setup="$(realpath "$1")"
stage="$(realpath "$2")"
# shellcheck source=wine_session.sh
source "$repo/tests/windows/wine_session.sh"

# The pages' language follows the system's: setup's window title on a Japanese, an English and a
# German system. Each runs in a wineserver of its own, started in that locale.
setup_window_titled() {  # compared here: xdotool's patterns do not match Japanese reliably
  local window
  for window in $(xdotool search --onlyvisible --name '^Kelmora ' 2>/dev/null); do
    [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ] && return 0
  done
  return 1
}
pages_in() {  # pages_in LOCALE TITLE
  LC_ALL=$1 LANG=$1 wine "$setup" >/dev/null 2>&1 </dev/null &
  local pid=$! shown=0
  eventually 30 setup_window_titled "$2" && shown=1
  kill "$pid" 2>/dev/null || true
  wineserver --kill >/dev/null 2>&1 || true
  wineserver --wait >/dev/null 2>&1 || true
  [ "$shown" -eq 1 ]
}

source "$repo/tests/support/checks.sh"

unix_path() { winepath -u "$1" 2>/dev/null; }
local_app_data="$(windows_folder LOCALAPPDATA)"
app_data="$(windows_folder APPDATA)"
temp="$(windows_folder TEMP)"
profile="$(windows_folder USERPROFILE)"
start_menu="$app_data/Microsoft/Windows/Start Menu/Programs/Kelmora.lnk"
desktop_link="$profile/Desktop/Kelmora.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelmora'
version="$(sed -n 's/^project(Kelmora VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")"

# The files of the user's profile (the temporary folder aside) with their sizes, and the keys of
# the user's registry (HKCU) but Wine's own and the certificate store's, which Windows always has
# and a fresh Wine prefix makes when the update checker's TLS first opens the store.
profile_files() { (cd "$profile" && find . -path ./Temp -prune -o -type f -printf '%p %s\n' | sort); }
user_keys() {
  wine reg export HKCU "$(winepath -w "$scratch/hkcu.reg" 2>/dev/null)" /y >/dev/null 2>&1 </dev/null
  iconv -f UTF-16 -t UTF-8 "$scratch/hkcu.reg" | tr -d '\r' | grep '^\[' | grep -v '^\[HKEY_CURRENT_USER\\Software\\Wine' |
    grep -v '^\[HKEY_CURRENT_USER\\Software\\Microsoft\\SystemCertificates' | sort
}

# What the silent run returns: wine waits for setup; the uninstaller hands over to a copy of
# itself in the temporary folder and returns at once, so its work is waited for by its effect.
run() { wine "$@" >/dev/null 2>&1 </dev/null; }
# A value of the uninstall key, read from reg export's UTF-16 file (reg query's console output
# is in the console's code page): a string unescaped, a DWORD in decimal.
key_value() {
  rm -f "$scratch/key.reg"
  wine reg export "$key" "$(winepath -w "$scratch/key.reg" 2>/dev/null)" /y >/dev/null 2>&1 </dev/null || return 0
  iconv -f UTF-16 -t UTF-8 "$scratch/key.reg" | tr -d '\r' | python3 -c '
import re, sys
name = sys.argv[1]
for line in sys.stdin:
    m = re.match(r"\"%s\"=(.*)$" % re.escape(name), line)
    if not m: continue
    value = m.group(1)
    if value.startswith("dword:"): print(int(value[6:], 16))
    else: print(re.sub(r"\\(.)", r"\1", value[1:-1]))' "$1"
}
window_shown() { [ -n "$(xdotool search --onlyvisible --name '^Kelmora$' 2>/dev/null | head -n 1)" ]; }
window_gone() { ! window_shown; }
# Setup's first window, titled "Kelmora Setup" or "Kelmora セットアップ": with Kelmora running,
# the question whether to close it.
setup_window() { xdotool search --onlyvisible --name '^Kelmora .' 2>/dev/null | head -n 1; }
setup_window_shown() { [ -n "$(setup_window)" ]; }
missing() { [ ! -e "$1" ]; }

cmp_all() {  # every file of the program folder, the same bytes in $1
  local file
  while read -r file; do cmp -s "$stage/$file" "$1/$file" || return 1; done < <(cd "$stage" && find . -type f)
}

try_setup() {  # try_setup LABEL WINDOWS_FOLDER (empty: the default) [SETUP OPTIONS]
  local label=$1 windows_folder=$2
  shift 2
  local folder="$local_app_data/Programs/Kelmora" options=(/S "$@")
  [ -z "$windows_folder" ] || {
    folder="$(unix_path "$windows_folder")"
    options+=("/D=$windows_folder")
  }
  echo "== $label: $folder"
  profile_files >"$scratch/files.before"
  user_keys >"$scratch/keys.before"

  if [ "$label" = default ]; then
    check "$label: the older version installs" run "$old_setup" "${options[@]}"
    check "$label: ... with its own file" test -f "$folder/old-only.txt"
    check "$label: ... and version" test "$(key_value DisplayVersion)" = 0.9.0
  fi
  check "$label: setup /S succeeds" run "$setup" "${options[@]}"
  check "$label: the program folder is installed" cmp_all "$folder"
  check "$label: no other file in the folder" \
    diff <(cd "$stage" && find . -type f | sort) <(cd "$folder" && find . -type f ! -path ./uninstall.exe | sort)
  check "$label: the uninstaller is there" test -f "$folder/uninstall.exe"
  check "$label: the Start menu link is there" test -f "$start_menu"
  if [[ " $* " == *" /DESKTOP "* ]]; then
    check "$label: the desktop link is there" test -f "$desktop_link"
  else
    check "$label: no desktop link unless asked for" missing "$desktop_link"
  fi
  check "$label: DisplayName" test "$(key_value DisplayName)" = Kelmora
  check "$label: DisplayVersion" test "$(key_value DisplayVersion)" = "$version"
  check "$label: Publisher" test "$(key_value Publisher)" = "Kelmora Project"
  check "$label: DisplayIcon" test "$(key_value DisplayIcon)" = "\"$(winepath -w "$folder" 2>/dev/null)\\Kelmora.exe\",0"
  check "$label: UninstallString" test "$(key_value UninstallString)" = "\"$(winepath -w "$folder" 2>/dev/null)\\uninstall.exe\""
  local size
  size=$(key_value EstimatedSize)
  size=$((${size:-0}))
  check "$label: EstimatedSize is the folder's size in KiB ($size)" \
    test "$size" -ge $(($(du -sk --apparent-size "$stage" | cut -f1) * 9 / 10))

  # The installed Kelmora.exe shows its window; setup run again closes it and installs over it.
  (cd "$folder" && exec wine ./Kelmora.exe >/dev/null 2>&1) &
  pids+=($!)
  check "$label: the installed Kelmora.exe shows its window" eventually 60 window_shown
  if [ "$label" = default ]; then
    wine "$setup" >/dev/null 2>&1 </dev/null &
    local setup_pid=$!
    check "$label: setup asks to close Kelmora" eventually 30 setup_window_shown
    xdotool windowfocus --sync "$(setup_window)" key Return 2>/dev/null || true
    check "$label: ... and OK closes it" eventually 10 window_gone
    kill "$setup_pid" 2>/dev/null || true
    (cd "$folder" && exec wine ./Kelmora.exe >/dev/null 2>&1) &
    pids+=($!)
    check "$label: the installed Kelmora.exe shows its window again" eventually 60 window_shown
  fi
  check "$label: setup over the running Kelmora succeeds" run "$setup" "${options[@]}"
  check "$label: ... and has closed Kelmora" eventually 10 window_gone
  check "$label: ... and left the program folder whole" cmp_all "$folder"
  check "$label: ... and the uninstall key" test "$(key_value DisplayName)" = Kelmora

  # Kelmora's working files, as a killed run leaves them, and a file of someone else.
  mkdir -p "$temp/kelmora-prefectures-Ab3xYz" "$temp/kelmora/update"
  echo x >"$temp/kelmora-prefectures-Ab3xYz/北海道.dat"
  echo x >"$temp/kelmora/my_app_save_path.dat"
  echo keep >"$temp/other-program.txt"

  check "$label: the uninstaller starts" run "$folder/uninstall.exe" /S
  check "$label: the uninstaller removes the folder" eventually 30 missing "$folder"
  check "$label: ... the Start menu link" eventually 10 missing "$start_menu"
  check "$label: ... the desktop link" eventually 10 missing "$desktop_link"
  check "$label: ... the uninstall key" eventually 10 bash -c "! wine reg query '$key' >/dev/null 2>&1"
  check "$label: ... Kelmora's working files" eventually 10 bash -c \
    "[ ! -e '$temp/kelmora' ] && ! ls -d '$temp'/kelmora-prefectures-* >/dev/null 2>&1"
  check "$label: ... and not another program's file" test "$(cat "$temp/other-program.txt")" = keep
  rm -f "$temp/other-program.txt"
  check "$label: nothing else in the profile changed" diff "$scratch/files.before" <(profile_files)
  check "$label: no other key changed" diff "$scratch/keys.before" <(user_keys)
}

wineserver --kill >/dev/null 2>&1 || true
check "Japanese pages on a Japanese system" pages_in ja_JP.UTF-8 "Kelmora セットアップ"
check "English pages on an English system" pages_in en_US.UTF-8 "Kelmora Setup"
check "English pages on another system" pages_in de_DE.UTF-8 "Kelmora Setup"
keep_wineserver
# The folder of the uninstall keys, which Windows always has and a new Wine prefix lacks.
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /f >/dev/null 2>&1 </dev/null

# A string of a program's version information (UTF-16 in its resources, after VS_VERSION_INFO):
# the text after the key.
version_value() { strings -el "$1" | sed -n '/^VS_VERSION_INFO$/,$p' | grep -A1 -x "$2" | sed -n 2p; }
version_info() {
  local file=$1 description=$2
  [ "$(version_value "$file" ProductName)" = Kelmora ] && [ "$(version_value "$file" ProductVersion)" = "$version" ] &&
    [ "$(version_value "$file" FileVersion)" = "$version" ] &&
    [ "$(version_value "$file" FileDescription)" = "$description" ] &&
    [[ "$(version_value "$file" LegalCopyright)" == "Copyright (C) 2026 Kelmora Project"* ]]
}
check "Kelmora.exe carries version information" version_info "$stage/Kelmora.exe" "Kelmora - Japanese postal code lookup"
check "launcher.exe carries version information" version_info "$stage/launcher.exe" "Kelmora update launcher"
check "kelmora-query.exe carries version information" \
  version_info "$stage/kelmora-query.exe" "Kelmora postal code lookup without a window"
check "kelmora-convert.exe carries version information" \
  version_info "$stage/kelmora-convert.exe" "Kelmora address list conversion without a window"
check "the setup program carries version information" version_info "$setup" "Kelmora $version Setup"

# An older version: the same folder with one file that this version no longer has.
cp -r "$stage" "$scratch/old-stage"
echo old >"$scratch/old-stage/old-only.txt"
mkdir -p "$scratch/old-work"
cmake -DSTAGE="$scratch/old-stage" -DMAKENSIS=makensis -DVERSION=0.9.0 \
  -DICON=/usr/share/nsis/Contrib/Graphics/Icons/modern-install.ico -DOUTFILE="$scratch/old-setup.exe" \
  -DWORK="$scratch/old-work" -P "$repo/packaging/windows/MakeSetup.cmake" >/dev/null
old_setup="$scratch/old-setup.exe"

try_setup default ""
try_setup "Japanese folder" 'C:\ユーザーのアプリ\郵便番号検索\Kelmora' /DESKTOP
rm -rf "$(unix_path 'C:\ユーザーのアプリ')"

[ "$failures" -eq 0 ]
