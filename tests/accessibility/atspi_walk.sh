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

# True while the process runs (a finished child that is not yet waited for counts as gone).
alive() {
  state=$(sed -n 's/^[0-9]* ([^)]*) \([A-Z]\).*/\1/p' "/proc/$1/stat" 2>/dev/null)
  [ -n "$state" ] && [ "$state" != Z ]
}
program=$1
python=${OHM_PYTHON:-/usr/bin/python3}
limit=${OHM_ATSPI_LIMIT:-90} # seconds for the whole walk

if [ -z "${OHM_ATSPI_INSIDE:-}" ]; then
  # Outside: a display of our own, then this script again inside a fresh D-Bus session.
  work=$(mktemp -d "${TMPDIR:-/tmp}/ohm-atspi.XXXXXX")
  xvfb=""
  cleanup() {
    if [ -n "$xvfb" ]; then
      kill "$xvfb" 2>/dev/null || true
      wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
  }
  trap cleanup EXIT
  trap 'exit 130' INT TERM

  # A display number that no server holds, started explicitly: a server given its number checks
  # the lock file first and leaves running servers alone, where one left to pick a number
  # probes, and may disturb, the sockets of displays that are already in use. Whoever wins a
  # race for a number, the other takes the next one.
  number=$((20 + $$ % 400))
  attempts=0
  while :; do
    attempts=$((attempts + 1))
    if [ "$attempts" -gt 50 ]; then
      echo "no X display could be started:" >&2
      cat "$work/xvfb.log" >&2
      exit 1
    fi
    if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
      : >"$work/display"
      Xvfb ":$number" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
      xvfb=$!
      # The server writes its number once it accepts connections.
      tries=0
      while [ ! -s "$work/display" ] && alive "$xvfb" && [ "$tries" -lt 200 ]; do
        tries=$((tries + 1))
        sleep 0.05
      done
      [ -s "$work/display" ] && break
      kill "$xvfb" 2>/dev/null || true
      wait "$xvfb" 2>/dev/null || true
      xvfb=""
    fi
    number=$((number + 1))
  done
  DISPLAY=":$number"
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
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true; wait "$launcher" 2>/dev/null || true' EXIT
tries=0
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; do
  tries=$((tries + 1))
  if [ "$tries" -gt 200 ] || ! alive "$launcher"; then
    echo "the accessibility bus did not start" >&2
    exit 1
  fi
  sleep 0.05
done
# Of the processes started here only the program may be built with AddressSanitizer. On the X
# platform its keyboard set-up (libxkbcommon-x11, not ours) copies a name with strndup from a
# buffer that has no terminating zero, which strict string checks report; never reached offscreen.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
"$python" "$here/atspi_walk.py" "$program"
