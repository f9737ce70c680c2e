#!/bin/sh
# Runs atspi_walk.py against PROGRAM on a headless X display of its own, in a D-Bus session of
# its own with the accessibility bus launched, and stops every process it started.
#   atspi_walk.sh PROGRAM
# Debian's interpreter is used, where python3-gi and the AT-SPI bindings are installed; set
# OHM_PYTHON to use another.
set -eu

if [ "$#" -ne 1 ]; then
  echo "usage: $0 PROGRAM" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)

. "$here/../support/xvfb.sh"
program=$1
python=${OHM_PYTHON:-/usr/bin/python3}
# -B: the walk imports tests/support/walk.py, and no byte code of it is written into the checkout.
limit=${OHM_ATSPI_LIMIT:-90} # seconds for the whole walk

if [ -z "${OHM_ATSPI_INSIDE:-}" ]; then
  # Outside: a display of our own, then this script again inside a fresh D-Bus session.
  work=$(mktemp -d "${TMPDIR:-/tmp}/ohm-atspi.XXXXXX")
  cleanup() {
    stop_xvfb
    rm -rf "$work"
  }
  trap cleanup EXIT
  trap 'exit 130' INT TERM

  start_xvfb "$work" || exit 1
  mkdir -m 700 "$work/runtime"
  status=0
  DISPLAY=$DISPLAY XDG_RUNTIME_DIR="$work/runtime" OHM_ATSPI_INSIDE=1 OHM_ATSPI_WORK="$work" \
    timeout -k 5 "$limit" dbus-run-session -- "$0" "$program" || status=$?
  if [ "$status" -ne 0 ]; then
    for log in "$work"/*.log; do
      [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
    done
  fi
  exit "$status"
fi

# Inside the D-Bus session: the accessibility bus (its launcher starts the registry when the
# program first asks for it), then the walk.
work=$OHM_ATSPI_WORK
launcher=""
trap '[ -z "$launcher" ] || { kill "$launcher" 2>/dev/null || true; wait "$launcher" 2>/dev/null || true; }' EXIT
start_accessibility_bus "$work" || exit 1
asan_on_x11
"$python" -B "$here/atspi_walk.py" "$program"
