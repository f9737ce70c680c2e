#!/bin/sh
# Runs window_walk.py against PROGRAM on a desktop of its own, in a D-Bus session of its own, and
# stops every process it started:
#   none     a headless X server and no window manager
#   openbox  a headless X server with openbox
#   mutter   GNOME's compositor as a headless Wayland session, with XWayland; the program finds
#            both a Wayland and an X display there, as in a GNOME session
#   window_walk.sh none|openbox|mutter PROGRAM
# Debian's interpreter is used, where python3-xlib is installed; set OHM_PYTHON to use another.
set -eu

if [ "$#" -ne 2 ]; then
  echo "usage: $0 none|openbox|mutter PROGRAM" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/xvfb.sh"
manager=$1
program=$2
python=${OHM_PYTHON:-/usr/bin/python3}
# -B: the walk imports tests/support/walk.py, and no byte code of it is written into the checkout.
limit=${OHM_DESKTOP_LIMIT:-90} # seconds for the whole walk

# Polls COMMAND until it succeeds, while the process PID runs; WHAT names it in the failure.
wait_for() { # WHAT PID COMMAND...
  what=$1 pid=$2
  shift 2
  tries=0
  until "$@" >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ] || ! alive "$pid"; then
      echo "$what did not start:" >&2
      cat "$work/wm.log" >&2
      exit 1
    fi
    sleep 0.05
  done
}

if [ -z "${OHM_DESKTOP_INSIDE:-}" ]; then
  # Outside: a folder, the X server where the desktop needs one, then this script again inside
  # a fresh D-Bus session.
  case "$manager" in none | openbox | mutter) ;; *)
    echo "$0: unknown desktop $manager" >&2
    exit 2 ;;
  esac
  work=$(mktemp -d "${TMPDIR:-/tmp}/ohm-desktop.XXXXXX")
  cleanup() {
    stop_xvfb
    rm -rf "$work"
  }
  trap cleanup EXIT
  trap 'exit 130' INT TERM
  unset WAYLAND_DISPLAY
  if [ "$manager" != mutter ]; then
    start_xvfb "$work" || exit 1
  fi
  mkdir -m 700 "$work/runtime"
  status=0
  XDG_RUNTIME_DIR="$work/runtime" OHM_DESKTOP_INSIDE=1 OHM_DESKTOP_WORK="$work" \
    timeout -k 5 "$limit" dbus-run-session -- "$0" "$manager" "$program" || status=$?
  if [ "$status" -ne 0 ] && [ -s "$work/wm.log" ]; then
    echo "--- wm.log" >&2
    cat "$work/wm.log" >&2
  fi
  exit "$status"
fi

# Inside the D-Bus session: the desktop, then the walk.
work=$OHM_DESKTOP_WORK
wm=""
trap 'if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; fi' EXIT
case "$manager" in
  openbox)
    # Its own empty configuration folder: the defaults, whatever the machine's user set.
    XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm=$!
    # Ready once it names its check window on the root.
    wait_for openbox "$wm" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ;;
  mutter)
    XDG_CONFIG_HOME="$work/config" mutter --headless --wayland \
      --virtual-monitor 1280x1024 --wayland-display=ohm-wayland --sm-disable \
      >"$work/wm.log" 2>&1 &
    wm=$!
    # It names the X display it gives its X11 clients once XWayland is there.
    wait_for mutter "$wm" grep -q 'Using public X11 display' "$work/wm.log"
    number=$(sed -n 's/.*Using public X11 display :\([0-9]*\).*/\1/p' "$work/wm.log" | head -n 1)
    # The display's cookie, once more under this host's name and the display's number, which is
    # how the Python X library looks a cookie up (the program's library takes either).
    cookie=$(xauth -f "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* list | awk '{ print $3; exit }')
    xauth -q -f "$work/Xauthority" add "$(uname -n)/unix:$number" MIT-MAGIC-COOKIE-1 "$cookie" \
      2>/dev/null
    DISPLAY=":$number" WAYLAND_DISPLAY=ohm-wayland XAUTHORITY="$work/Xauthority"
    export DISPLAY WAYLAND_DISPLAY XAUTHORITY
    wait_for mutter "$wm" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ;;
esac

asan_on_x11
"$python" -B "$here/window_walk.py" "$program"
