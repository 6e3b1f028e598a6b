# Shell helpers for the test scripts that check a run step by step; source it.
#   check DESCRIPTION COMMAND...   runs the command; prints "ok: ..." or "FAILED: ..." and counts
#                                  the failures in $failures (the script ends with them)
#   eventually SECONDS COMMAND...  waits up to SECONDS for the command to succeed
failures=0
check() {
  local description=$1
  shift
  if "$@"; then
    echo "ok: $description"
  else
    echo "FAILED: $description" >&2
    failures=$((failures + 1))
  fi
}
eventually() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.3
  done
}
