#!/usr/bin/env bash
# deb_install_test.sh DEB_FOLDER: installs kelmora_*.deb from DEB_FOLDER on this machine with
# apt-get as a user would, checks what a user meets (the commands, the desktop entry, the
# metainfo, the update checker's word on a program folder it cannot write), then purges it and
# checks that nothing of it is left, also not what an administrator's update put in the folder.
#
# It changes the machine's package state, so it runs only as root or with sudo that asks no
# password (exit 77, a skip, otherwise). A run that was killed may have left the package
# installed, or half installed: the next run purges it first, and every run purges it at its end.
set -euo pipefail

deb=$(echo "$1"/kelmora_*.deb)
[ -f "$deb" ] || { echo "no package in $1" >&2; exit 1; }

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
  else
    echo "skipped: installing a package needs root"
    exit 77
  fi
fi
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=120)

# Known to dpkg in any state but "not installed": installed, half installed, or its
# configuration left.
installed() {
  local status
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' kelmora 2>/dev/null) || return 1
  [ "${status:1:1}" != n ]
}
purge() {
  if installed; then
    "${apt[@]}" purge kelmora >/dev/null ||
      "${as_root[@]}" dpkg --purge --force-remove-reinstreq kelmora >/dev/null
  fi
}

scratch=$(mktemp -d)
chmod 755 "$scratch"
cleanup() {
  purge || true
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

source "$(dirname "$0")/../support/checks.sh"

# What an earlier, interrupted run may have left.
purge

"${apt[@]}" install --no-install-recommends "$(realpath "$deb")" >"$scratch/apt.log" 2>&1 || {
  cat "$scratch/apt.log" >&2
  exit 1
}
check "dpkg has kelmora installed" test "$(dpkg-query -W -f='${Status}' kelmora)" = "install ok installed"
check "kelmora on the search path is the installed program" \
  test "$(readlink -f "$(command -v kelmora)")" = /usr/lib/kelmora/Kelmora

# kelmora-query answers from the installed data, also for a user who may only read it.
query() { printf 'addr\t1000005\ncities\t北海道\n' | "$@" kelmora-query /usr/lib/kelmora; }
answers() { query "$@" >"$scratch/answers" && grep -qx '東京都千代田区丸の内' "$scratch/answers" &&
  grep -q '札幌市中央区' "$scratch/answers"; }
check "kelmora-query answers" answers
check "kelmora-query answers another user" answers setpriv --reuid=65534 --regid=65534 --clear-groups

# kelmora-convert on the search path converts a list from the installed data.
converts() {
  printf '東京都千代田区丸の内\r\n' >"$scratch/list.csv" &&
    kelmora-convert /usr/lib/kelmora "$scratch/list.csv" "$scratch/converted.csv" &&
    grep -q '東京都千代田区丸の内,100-0005,一致,' "$scratch/converted.csv"
}
check "kelmora-convert converts a list" converts

check "the desktop entry validates" desktop-file-validate /usr/share/applications/org.kelmora.Kelmora.desktop
check "the metainfo validates" appstreamcli validate --no-net /usr/share/metainfo/org.kelmora.Kelmora.metainfo.xml

# A newer national file (here: the installed one less its last row). A user cannot install it
# into the program folder, and the checker says so, naming the folder and asking for an
# administrator; as root the same command installs it.
head -n -1 /usr/lib/kelmora/data/KEN_ALL.CSV >"$scratch/KEN_ALL.CSV"
chmod 644 "$scratch/KEN_ALL.CSV"
as_user() {
  mkdir -p "$scratch/home" && chown 65534:65534 "$scratch/home"
  env -i PATH=/usr/bin:/bin HOME="$scratch/home" QT_QPA_PLATFORM=offscreen \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
}
refused() {
  local status=0
  as_user /usr/lib/kelmora/sub_program/updprobe --install "$scratch/KEN_ALL.CSV" >"$scratch/user.log" 2>&1 || status=$?
  cat "$scratch/user.log"
  [ "$status" -eq 5 ] && grep -q '/usr/lib/kelmora/data に書き込めません（管理者の権限で実行してください）' "$scratch/user.log"
}
check "the update checker tells a user to install as administrator" refused
check "the refused install changed nothing" test -z "$(dpkg --verify kelmora)"
check "an administrator installs the newer file" \
  "${as_root[@]}" env HOME="$scratch" QT_QPA_PLATFORM=offscreen /usr/lib/kelmora/sub_program/updprobe --install "$scratch/KEN_ALL.CSV"
check "the previous file is kept" test -f /usr/lib/kelmora/data/KEN_ALL.CSV.previous

# Purged, nothing of the package is left: none of its files, not the program folder with what
# the administrator's update added.
"${apt[@]}" purge kelmora >"$scratch/apt.log" 2>&1 || {
  cat "$scratch/apt.log" >&2
  exit 1
}
gone() { ! installed; }
check "dpkg knows kelmora no more" gone
left=()
while read -r path; do
  [ -e "$path" ] || [ -L "$path" ] && left+=("$path")
done < <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print substr($6, 2) }')
[ -e /usr/lib/kelmora ] && left+=(/usr/lib/kelmora)
[ -e /usr/share/doc/kelmora ] && left+=(/usr/share/doc/kelmora)
check "nothing of the package is left${left:+: ${left[*]}}" test ${#left[@]} -eq 0

[ "$failures" -eq 0 ]
