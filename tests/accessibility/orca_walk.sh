#!/bin/sh
# Runs orca_walk.py against PROGRAM with the real screen reader: a headless X display, a D-Bus
# session and the accessibility bus of its own, and Orca writing what it speaks into its debug
# log; it stops every process it started.
#   orca_walk.sh PROGRAM
# Orca's settings and data live in the walk's own folder; no speech server is needed, Orca logs
# each utterance all the same. Debian's interpreter is used, where python3-xlib is installed; set
# OHM_PYTHON to use another; set OHM_ORCA_KEEP to a folder to have the walk's logs (Orca's debug
# log, the buses' and the display's) copied there, passed or not.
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
limit=${OHM_ORCA_LIMIT:-240} # seconds for the whole walk

if [ -z "${OHM_ORCA_INSIDE:-}" ]; then
  # Outside: a display of our own, then this script again inside a fresh D-Bus session.
  work=$(mktemp -d "${TMPDIR:-/tmp}/ohm-orca.XXXXXX")
  cleanup() {
    stop_xvfb
    if [ -n "${OHM_ORCA_KEEP:-}" ]; then
      mkdir -p "$OHM_ORCA_KEEP" && cp "$work"/*.log "$OHM_ORCA_KEEP"/ 2>/dev/null || true
    fi
    rm -rf "$work"
  }
  trap cleanup EXIT
  trap 'exit 130' INT TERM

  start_xvfb "$work" || exit 1
  mkdir -m 700 "$work/runtime" "$work/config" "$work/data" "$work/cache"
  # Orca reads its user's customizations at start; this one has its debug log written line by
  # line, so that the walk reads each utterance as it is spoken, not when a buffer fills.
  mkdir -p "$work/data/orca"
  cp "$here/orca_customizations.py" "$work/data/orca/orca-customizations.py"
  status=0
  DISPLAY=$DISPLAY XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" HOME="$work" \
    OHM_ORCA_INSIDE=1 OHM_ORCA_WORK="$work" \
    timeout -k 5 "$limit" dbus-run-session -- "$0" "$program" || status=$?
  if [ "$status" -ne 0 ]; then
    for log in "$work"/*.log; do
      [ -s "$log" ] || continue
      echo "--- $(basename "$log")" >&2
      if [ "$(basename "$log")" = orca.log ]; then
        grep -F 'SPEECH OUTPUT' "$log" >&2 || true # the utterances; the rest is Orca's detail
      else
        cat "$log" >&2
      fi
    done
  fi
  exit "$status"
fi

# Inside the D-Bus session: the accessibility bus, Orca, then the walk.
work=$OHM_ORCA_WORK
launcher="" orca=""
# Orca ends on TERM (and says so), but one that hangs on its way out is killed after ten seconds.
end() {
  kill "$1" 2>/dev/null || return 0
  tries=0
  while alive "$1" && [ "$tries" -lt 200 ]; do
    tries=$((tries + 1))
    sleep 0.05
  done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
stop() {
  for pid in $orca $launcher; do
    end "$pid"
  done
}
trap stop EXIT
start_accessibility_bus "$work" || exit 1
# Orca looks for other processes named orca of its user on the whole machine (pgrep -u UID -x
# orca), whatever session or root they run in: with --replace it kills them, without it refuses
# to start. This one has a display, a session bus and an accessibility bus of its own, so it
# neither kills a user's Orca nor another walk's, nor stops for them: the pgrep first on its
# PATH finds nothing.
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/pgrep"
chmod +x "$work/bin/pgrep"
PATH="$work/bin:$PATH" orca --debug-file="$work/orca.log" >"$work/orca-output.log" 2>&1 &
orca=$!
asan_on_x11
# Under the sanitizers: what Qt's accessibility bridge keeps of the keys Orca never answered is
# suppressed by the frame that made it (.ci/lsan.supp), which only the full unwinder finds in
# Qt's libraries, built without frame pointers.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
  export ASAN_OPTIONS
fi
"$python" -B "$here/orca_walk.py" "$program" "$work/orca.log" "$orca"
