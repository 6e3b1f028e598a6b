#!/usr/bin/env bash
# debian-source.sh WORK PACKAGE=VERSION: unpacks Debian's source of PACKAGE at VERSION into
# WORK/src and prints the source folder. The source comes through apt's source verbs with a
# private configuration in WORK (a deb-src copy of each of the machine's Debian deb entries: same
# URIs, suites, components, keys), so apt checks it against Debian's signed indexes and the
# machine's apt set-up stays as it is. An unpacked source already in WORK/src is used as it is.
set -euo pipefail
work="$1"
package="${2%%=*}"

source_dir() { find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$package-*" 2>/dev/null | head -n 1 || true; }
found="$(source_dir)"
if [ -z "$found" ]; then
  rm -rf "$work"
  mkdir -p "$work/sources.list.d" "$work/lists/partial" "$work/archives/partial" "$work/src"
  sources="$work/sources.list.d/debian-src.sources"
  awk -v RS= -v ORS='\n\n' '/(^|\n)Types:[^\n]*deb/ && /debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
    /etc/apt/sources.list.d/*.sources >"$sources"
  grep -q '^Types: deb-src' "$sources" || { echo "no Debian apt source found to copy" >&2; exit 1; }
  apt_private=(
    -o Dir::Etc::SourceList=/dev/null
    -o Dir::Etc::SourceParts="$work/sources.list.d"
    -o Dir::State::Lists="$work/lists"
    -o Dir::Cache::Archives="$work/archives"
  )
  # apt's unprivileged download user cannot write into a private folder of root's.
  [ "$(id -u)" -ne 0 ] || apt_private+=(-o APT::Sandbox::User=root)
  apt-get "${apt_private[@]}" -qq update
  (cd "$work/src" && apt-get "${apt_private[@]}" -qq source "$2" >/dev/null)
  found="$(source_dir)"
  [ -d "$found" ] || { echo "$package source not unpacked" >&2; exit 1; }
fi
echo "$found"
