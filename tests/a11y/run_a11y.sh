#!/usr/bin/env bash
# Runs acceptance.py on a scratch copy of a program folder, on an X server and a session bus of
# its own, with Qt's accessibility bridge on.
# Usage: run_a11y.sh STAGE_FOLDER
# Xvfb runs with -noreset, as without it a client's connection is now and then lost when the
# server resets; the offscreen platform would expose nothing to AT-SPI.
set -euo pipefail
stage=$1
here=$(cd "$(dirname "$0")" && pwd)

scratch=$(mktemp -d)
xvfb=""
manager=""
cleanup() {
  for pid in $manager $xvfb; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$scratch"
}
trap cleanup EXIT

# The copy has no sub_program/: the update check at start-up then finds no checker and goes on.
cp -r "$stage" "$scratch/program"
rm -rf "$scratch/program/sub_program"
# The temporary folder of the guard, the handshake and the prefecture folder, and the runtime
# folder of the buses.
mkdir -m 700 "$scratch/runtime" "$scratch/tmp"

# Xvfb picks a free display itself and writes its number once it accepts connections.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
if [ ! -s "$scratch/display" ]; then
  cat "$scratch/xvfb.log" >&2
  echo "Xvfb did not start" >&2
  exit 1
fi

export DISPLAY=":$(head -n1 "$scratch/display")"

# A window manager, as on a desktop: it gives the window that opens the keyboard focus.
openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
manager=$!
for _ in $(seq 100); do
  xdotool get_num_desktops >/dev/null 2>&1 && break
  sleep 0.1
done
export XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp"
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Debian's python3, which has pyatspi.
timeout 90 dbus-run-session -- /usr/bin/python3 "$here/acceptance.py" "$scratch/program"
