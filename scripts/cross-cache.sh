# shellcheck shell=bash
# Sourced by the scripts that cross-build a library for Windows once from Debian's own source
# into the cache outside the repository, ${XDG_CACHE_HOME:-$HOME/.cache}/kelmora/.
#
# cross_cache_begin NAME HOST_PACKAGE SOURCE_PACKAGE [--print-prefix]
#   sets version (HOST_PACKAGE's source version, which the build follows), prefix (the cache
#   folder NAME-<version>-mingw-w64) and work (the build's scratch folder beside it). With
#   --print-prefix it prints the prefix and ends the script; when the prefix is complete it ends
#   the script quietly. Otherwise it clears what an unfinished build left and sets source_dir to
#   SOURCE_PACKAGE's unpacked source (scripts/debian-source.sh).
# cross_cache_complete
#   marks the prefix complete and removes the scratch folder.
# shellcheck disable=SC2034  # version, prefix, work and source_dir are for the sourcing script
cross_cache_begin() {
  local cache="${XDG_CACHE_HOME:-$HOME/.cache}/kelmora"
  version="$(dpkg-query -W -f '${source:Version}' "$2")"
  prefix="$cache/$1-$version-mingw-w64"
  [ "${4:-}" != --print-prefix ] || { echo "$prefix"; exit 0; }
  [ ! -f "$prefix/.complete" ] || exit 0
  work="$cache/$1-$version-work"
  rm -rf "$prefix" "$work/build"
  source_dir="$("$(dirname "${BASH_SOURCE[0]}")/debian-source.sh" "$work" "$3=$version")"
}

cross_cache_complete() {
  echo "$version" >"$prefix/.complete"
  rm -rf "$work"
}
