# Sourced by the Windows scripts that run the bundle under Wine, once $repo names the
# repository: the Wine prefix of the Windows build (made if missing), a scratch folder, and at
# the end the programs started in the background (their pids in pids), the wineserver, the
# scratch folder and whatever else the script adds to leftovers go.
export WINEPREFIX="${WINEPREFIX:-$repo/build-windows/wine}" WINEDEBUG=-all
"$repo/scripts/wine-prefix.sh"

scratch="$(mktemp -d)"
pids=()
leftovers=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wineserver --kill >/dev/null 2>&1 || true
  rm -rf "$scratch" "${leftovers[@]}"
}
trap finish EXIT

# Keeps one wineserver for the whole script, so that each program does not start its own, and
# waits until it answers.
keep_wineserver() {
  wineserver --persistent >/dev/null 2>&1 </dev/null
  wine cmd /c exit >/dev/null 2>&1 </dev/null || true
}

# The Unix path of the Windows folder in environment variable $1 (TEMP, LOCALAPPDATA ...).
windows_folder() { winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
