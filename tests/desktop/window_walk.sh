#!/bin/sh
# Runs window_walk.py against PROGRAM on a headless X display of its own, bare or with a window
# manager, in a D-Bus session of its own, and stops every process it started.
#   window_walk.sh none|openbox PROGRAM
# Debian's interpreter is used, where python3-xlib is installed; set OHM_PYTHON to use another.
set -eu

if [ "$#" -ne 2 ]; then
  echo "usage: $0 none|openbox PROGRAM" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/xvfb.sh"
manager=$1
program=$2
python=${OHM_PYTHON:-/usr/bin/python3}
limit=${OHM_DESKTOP_LIMIT:-90} # seconds for the whole walk

work=$(mktemp -d "${TMPDIR:-/tmp}/ohm-desktop.XXXXXX")
wm=""
cleanup() {
  if [ -n "$wm" ]; then
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
  fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_xvfb "$work" || exit 1
case "$manager" in
  none) ;;
  openbox)
    # Its own empty configuration folder: the defaults, whatever the machine's user set.
    XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm=$!
    # Ready once it names its check window on the root.
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
      tries=$((tries + 1))
      if [ "$tries" -gt 400 ] || ! alive "$wm"; then
        echo "the window manager did not start:" >&2
        cat "$work/wm.log" >&2
        exit 1
      fi
      sleep 0.05
    done ;;
  *)
    echo "$0: unknown window manager $manager" >&2
    exit 2 ;;
esac

asan_on_x11
status=0
# In a D-Bus session of its own, as on every desktop.
timeout -k 5 "$limit" dbus-run-session -- "$python" "$here/window_walk.py" "$program" || status=$?
if [ "$status" -ne 0 ] && [ -s "$work/wm.log" ]; then
  echo "--- wm.log" >&2
  cat "$work/wm.log" >&2
fi
exit "$status"
