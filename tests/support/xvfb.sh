# Sourced by the tests that need a real X display: start_xvfb WORK starts a headless X server
# on a display number that no server holds, sets DISPLAY and xvfb (its process), and logs to
# WORK/xvfb.log; stop_xvfb ends it. alive PID is true while that process runs. asan_on_x11 readies
# AddressSanitizer's options for a program on the X platform. start_accessibility_bus WORK starts
# the accessibility bus inside a D-Bus session of the test's own.

# True while the process runs (a finished child that is not yet waited for counts as gone).
alive() {
  state=$(sed -n 's/^[0-9]* ([^)]*) \([A-Z]\).*/\1/p' "/proc/$1/stat" 2>/dev/null)
  [ -n "$state" ] && [ "$state" != Z ]
}

# A display number that no server holds, started explicitly: a server given its number checks
# the lock file first and leaves running servers alone, where one left to pick a number probes,
# and may disturb, the sockets of displays that are already in use. Whoever wins a race for a
# number, the other takes the next one. The server never resets: by default it does whenever its
# last client leaves, and refuses connections while it does, so a helper that only looks at the
# display (the accessibility bus launcher, xprop) could leave the program nothing to connect to.
start_xvfb() {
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
      tries=0
      while [ ! -s "$xvfb_work/display" ] && alive "$xvfb" && [ "$tries" -lt 200 ]; do
        tries=$((tries + 1))
        sleep 0.05
      done
      [ -s "$xvfb_work/display" ] && break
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

# Inside a D-Bus session of the test's own: starts the accessibility bus (its launcher starts the
# registry when a program first asks for it), sets launcher (its process) and waits until the
# bus has its name on the session bus; logs to WORK/bus.log. False when it never comes.
start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$1/bus.log" 2>&1 &
  launcher=$!
  tries=0
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! alive "$launcher"; then
      echo "the accessibility bus did not start" >&2
      return 1
    fi
    sleep 0.05
  done
}
