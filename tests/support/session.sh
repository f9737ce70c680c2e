# Sourced by the tests that run real programs from outside, on a display and a D-Bus session of
# their own: the harness they share.
#
#   in_session NAME LIMIT x11|none "$@"
#
# Outside (the script as CTest starts it): makes the test's folder (ohm-NAME.XXXXXX under TMPDIR),
# starts a headless X server there unless told none, calls the script's session_prepare if it has
# one, then runs the script again with the same arguments inside a fresh D-Bus session, with a
# runtime folder of its own and LIMIT seconds for all of it. Once that has ended, passed or not:
# the logs (every non-empty WORK/*.log) are printed if it failed, and copied into
# $OHM_KEEP_LOGS/NAME when that is set; every process the test started is ended, also one that
# left its process group or session (a daemon, a compositor's child), since each carries the
# folder's name in its environment; the X server is stopped and the folder removed. The script
# then exits with the run's status and never goes past in_session.
# Inside: in_session sets work (the folder) and returns; the script starts its programs, each
# followed by `ended_on_exit $!`, and they are ended when it exits.
#
# A script may define, before calling in_session:
#   session_prepare        outside, before the run: folders, settings, variables it exports
#   session_show_log FILE  how a log is printed on failure (by default whole)
#
# Besides: wait_until, a poll with a deadline; managed; start_xvfb and stop_xvfb; alive; asan_on_x11;
# start_accessibility_bus. Every wait here has a deadline.

# True while the process runs (a finished child that is not yet waited for counts as gone).
alive() {
  state=$(sed -n 's/^[0-9]* ([^)]*) \([A-Z]\).*/\1/p' "/proc/$1/stat" 2>/dev/null)
  [ -n "$state" ] && [ "$state" != Z ]
}

# Polls COMMAND every 50 ms until it succeeds: false once SECONDS have passed, or at once when the
# process PID (if not empty) has ended.
wait_until() { # SECONDS PID COMMAND...
  wait_seconds=$1 wait_pid=$2
  shift 2
  wait_end=$(($(date +%s) + wait_seconds))
  until "$@" >/dev/null 2>&1; do
    if [ "$(date +%s)" -ge "$wait_end" ]; then
      return 1
    fi
    if [ -n "$wait_pid" ] && ! alive "$wait_pid"; then
      return 1
    fi
    sleep 0.05
  done
}

# True once a window manager names its check window on the root of the display.
managed() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# A display number that no server holds, started explicitly: a server given its number checks
# the lock file first and leaves running servers alone, where one left to pick a number probes,
# and may disturb, the sockets of displays that are already in use. Whoever wins a race for a
# number, the other takes the next one. The server never resets: by default it does whenever its
# last client leaves, and refuses connections while it does, so a helper that only looks at the
# display (the accessibility bus launcher, xprop) could leave the program nothing to connect to.
# Sets DISPLAY and xvfb (its process); logs to WORK/xvfb.log.
start_xvfb() { # WORK
  xvfb_work=$1
  xvfb=""
  number=$((20 + $$ % 400))
  attempts=0
  while :; do
    attempts=$((attempts + 1))
    if [ "$attempts" -gt 50 ]; then
      echo "no X display could be started:" >&2
      cat "$xvfb_work/xvfb.log" >&2
      return 1
    fi
    if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
      : >"$xvfb_work/display"
      Xvfb ":$number" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$xvfb_work/display" \
        >"$xvfb_work/xvfb.log" 2>&1 &
      xvfb=$!
      # The server writes its number once it accepts connections.
      wait_until 10 "$xvfb" test -s "$xvfb_work/display" && break
      kill "$xvfb" 2>/dev/null || true
      wait "$xvfb" 2>/dev/null || true
      xvfb=""
    fi
    number=$((number + 1))
  done
  DISPLAY=":$number"
  export DISPLAY
}

stop_xvfb() {
  if [ -n "${xvfb:-}" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=""
  fi
}

# Of the processes a test starts on the display only the program may be built with
# AddressSanitizer. On the X platform its keyboard set-up (libxkbcommon-x11, not ours) copies a
# name with strndup from a buffer that has no terminating zero, which strict string checks
# report; never reached offscreen.
asan_on_x11() {
  if [ -n "${ASAN_OPTIONS:-}" ]; then
    ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    export ASAN_OPTIONS
  fi
}

# Inside the session: starts the accessibility bus (its launcher starts the registry when a
# program first asks for it), to be ended on exit, and waits until the bus has its name on the
# session bus; logs to WORK/bus.log. False when it never comes.
bus_is_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
start_accessibility_bus() { # WORK
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$1/bus.log" 2>&1 &
  ended_on_exit $!
  wait_until 10 "$!" bus_is_up || {
    echo "the accessibility bus did not start" >&2
    return 1
  }
}

# Ends PID: TERM, then KILL if it is still there after SECONDS (default 10).
gone() { ! alive "$1"; }
end_process() { # PID [SECONDS]
  kill "$1" 2>/dev/null || return 0
  wait_until "${2:-10}" "" gone "$1" || kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  session_processes=$(echo " $session_processes " | sed "s/ $1 / /")
}

# Inside: the processes to end when the script exits, the last started first.
session_processes=""
ended_on_exit() { # PID
  session_processes="$1 $session_processes"
}
end_session_processes() {
  for pid in $session_processes; do
    end_process "$pid"
  done
}

# Outside: every process still carrying the test's folder in its environment, wherever it ran
# off to, ended: TERM, and KILL for those still there five seconds later (a speech server, for
# one, takes no TERM). Processes of other users that this one may not read are not its own.
session_leftovers() {
  for pid in $(grep -lzxF "OHM_SESSION_WORK=$work" /proc/[0-9]*/environ 2>/dev/null \
    | sed 's|^/proc/\([0-9]*\)/environ$|\1|'); do
    ! alive "$pid" || echo "$pid"
  done
}
no_leftovers() { [ -z "$(session_leftovers)" ]; }
end_leftovers() {
  leftovers=$(session_leftovers)
  [ -n "$leftovers" ] || return 0
  for pid in $leftovers; do
    command=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)
    [ -z "$command" ] || echo "ending what the test left running: $pid $command" >&2
  done
  kill $leftovers 2>/dev/null || true
  wait_until 5 "" no_leftovers || {
    leftovers=$(session_leftovers)
    [ -z "$leftovers" ] || kill -9 $leftovers 2>/dev/null || true
  }
}

in_session() { # NAME LIMIT x11|none ARGUMENTS...
  session_name=$1 session_limit=$2 session_display=$3
  shift 3
  if [ -n "${OHM_SESSION_WORK:-}" ]; then
    work=$OHM_SESSION_WORK
    trap end_session_processes EXIT
    trap 'exit 130' INT TERM HUP
    return 0
  fi

  work=$(mktemp -d "${TMPDIR:-/tmp}/ohm-$session_name.XXXXXX")
  session_cleanup() {
    status=$?
    trap - EXIT
    end_leftovers
    stop_xvfb
    if [ -n "${OHM_KEEP_LOGS:-}" ]; then
      mkdir -p "$OHM_KEEP_LOGS/$session_name" &&
        cp "$work"/*.log "$OHM_KEEP_LOGS/$session_name"/ 2>/dev/null || true
    fi
    rm -rf "$work"
    exit "$status"
  }
  trap session_cleanup EXIT
  trap 'exit 130' INT TERM HUP

  if [ "$session_display" = x11 ]; then
    start_xvfb "$work" || exit 1
  fi
  mkdir -m 700 "$work/runtime"
  if command -v session_prepare >/dev/null 2>&1; then
    session_prepare
  fi
  status=0
  OHM_SESSION_WORK=$work XDG_RUNTIME_DIR="$work/runtime" \
    timeout -k 5 "$session_limit" dbus-run-session -- "$0" "$@" || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "FAIL: $session_name did not end within $session_limit s" >&2
  fi
  if [ "$status" -ne 0 ]; then
    for log in "$work"/*.log; do
      [ -s "$log" ] || continue
      echo "--- $(basename "$log")" >&2
      if command -v session_show_log >/dev/null 2>&1; then
        session_show_log "$log" >&2
      else
        cat "$log" >&2
      fi
    done
  fi
  exit "$status"
}
