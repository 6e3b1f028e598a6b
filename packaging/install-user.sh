#!/usr/bin/env bash
# Installs Kelmora for the current user from the unpacked program folder this script lies in:
# the folder goes to ~/.local/share/kelmora (any folder would do: Kelmora only reads its own
# folder), and the desktop learns of it through a desktop entry,
# AppStream metainfo and the icon in the hicolor theme.
#   install-user.sh              install, or replace an earlier installation
#   install-user.sh --uninstall  remove everything the installation put in place
set -euo pipefail

readonly id=org.kelmora.Kelmora
readonly data_home=${XDG_DATA_HOME:-$HOME/.local/share}
readonly program_folder=$data_home/kelmora
readonly entry=$data_home/applications/$id.desktop
readonly metainfo=$data_home/metainfo/$id.metainfo.xml
readonly icons=$data_home/icons/hicolor

# The path as one argument of a desktop entry's Exec key: quoted, with the characters that are
# special inside quotes escaped, then escaped once more as a string value; % stands doubled.
exec_argument() {
  local path=$1
  path=${path//\\/\\\\}
  path=${path//\"/\\\"}
  path=${path//\$/\\\$}
  path=${path//\`/\\\`}
  path=${path//\\/\\\\}
  path=${path//%/%%}
  printf '"%s"' "$path"
}

install_user() {
  local source
  source=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd -P)
  if [ ! -x "$source/Kelmora" ] || [ ! -d "$source/desktop" ]; then
    echo "install-user.sh: run it from the unpacked Kelmora folder" >&2
    exit 1
  fi
  case $program_folder in *$'\n'*)
    echo "install-user.sh: the folder $program_folder cannot stand in a desktop entry" >&2
    exit 1
    ;;
  esac

  # A copy beside the old installation first, so that a failed copy leaves the old one whole.
  if [ "$source" != "$(cd "$program_folder" 2>/dev/null && pwd -P)" ]; then
    mkdir -p "$data_home"
    rm -rf "$program_folder.new"
    cp -a "$source/." "$program_folder.new"
    rm -rf "$program_folder.new/data/prefectures"  # working files of earlier versions
    rm -rf "$program_folder"
    mv "$program_folder.new" "$program_folder"
  fi

  mkdir -p "$(dirname "$entry")" "$(dirname "$metainfo")"
  local template program
  template=$(<"$program_folder/desktop/$id.desktop.in")
  program=$(exec_argument "$program_folder/Kelmora")
  printf '%s\n' "${template//@PROGRAM@/"$program"}" >"$entry"
  cp "$program_folder/desktop/$id.metainfo.xml" "$metainfo"

  local rendering size
  for rendering in "$program_folder"/desktop/icons/kelmora-*.png; do
    size=${rendering##*-}
    size=${size%.png}
    mkdir -p "$icons/${size}x$size/apps"
    cp "$rendering" "$icons/${size}x$size/apps/$id.png"
  done
  mkdir -p "$icons/scalable/apps"
  cp "$program_folder/desktop/icons/kelmora.svg" "$icons/scalable/apps/$id.svg"

  echo "Kelmora is installed in $program_folder and listed in the applications menu."
}

uninstall_user() {
  rm -f "$entry" "$metainfo" "$icons"/*/apps/"$id".png "$icons"/scalable/apps/"$id".svg
  rm -rf "$program_folder" "$program_folder.new"
  echo "Kelmora is removed."
}

case "${1-}" in
  "") install_user ;;
  --uninstall) uninstall_user ;;
  *)
    echo "usage: install-user.sh [--uninstall]" >&2
    exit 2
    ;;
esac
