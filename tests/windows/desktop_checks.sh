# Sourced by the Windows bundle's desktop tests: counted checks, waits, and the windows of the
# X display (xdotool), the keys sent to them and the clipboard (xclip).
failures=0
pass() { echo "ok: $*"; }
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then pass "$1"; else fail "$1: expected [$2], got [$3]"; fi
}

# Waits up to $1 seconds for the command after it to succeed.
eventually() {
  local seconds="$1"
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# The shown top-level X window with exactly this title, or nothing.
window_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
shown() { [ -n "$(window_titled "$1")" ]; }
gone() { ! shown "$1"; }
missing() { [ ! -e "$1" ]; }
focused_on() { [ "$(xdotool getwindowfocus 2>/dev/null)" == "$(window_titled "$1")" ]; }
# Gives the window titled $1 the focus, as a click on it would.
focus() { xdotool windowfocus --sync "$(window_titled "$1")" 2>/dev/null || true; }
keys() { xdotool key --delay 60 "$@"; }
clipboard() { xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null || true; }
