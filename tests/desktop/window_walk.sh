#!/bin/sh
# Runs window_walk.py against PROGRAM on a desktop of its own, in a D-Bus session of its own, and
# stops every process it started:
#   none     a headless X server and no window manager
#   openbox  a headless X server with openbox
#   mutter   GNOME's compositor as a headless Wayland session, with XWayland; the program finds
#            both a Wayland and an X display there, as in a GNOME session
#   kwin_x11 KDE Plasma's window manager on X11 (Breeze frames), compositing
#   xfwm4, marco, muffin   XFCE's, MATE's and Cinnamon's window managers on a headless X server
#   i3       the tiling manager, with a configuration of the walk's own that binds Mod4 (its
#            stock one binds Alt, which the program's keys use)
#   kwin_wayland   KDE Plasma's Wayland compositor on a virtual output, with XWayland; the walk
#            runs as its session, which it hands both displays
#   sway     the tiling Wayland compositor, headless, with XWayland, the walk as its session
#   window_walk.sh MANAGER PROGRAM
# Debian's interpreter is used, where python3-xlib is installed; set OHM_PYTHON to use another.
set -eu

if [ "$#" -ne 2 ]; then
  echo "usage: $0 none|openbox|mutter|kwin_x11|xfwm4|marco|muffin|i3|kwin_wayland|sway PROGRAM" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/session.sh"
manager=$1
program=$2
python=${OHM_PYTHON:-/usr/bin/python3}
case "$manager" in
  none | openbox | kwin_x11 | xfwm4 | marco | muffin | i3) display=x11 ;;
  mutter | kwin_wayland | sway) display=none ;; # the compositor's XWayland is the X display
  *)
    echo "$0: unknown desktop $manager" >&2
    exit 2 ;;
esac
# The test's platform (offscreen) is for the program's own tests, not for KWin and the services
# the session bus starts for it, which are Qt programs too.
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
in_session "desktop-$manager" "${OHM_DESKTOP_LIMIT:-90}" "$display" "$@"

# Waits until COMMAND succeeds while the manager runs, for half a minute at most; WHAT names it
# in the failure, with what the manager logged.
wait_for() { # WHAT COMMAND...
  what=$1
  shift
  wait_until 30 "$wm" "$@" || {
    echo "$what did not start:" >&2
    cat "$work/wm.log" >&2
    exit 1
  }
}

# Inside the D-Bus session: the desktop, then the walk.
wm=""
grants="move returns" # what the manager grants of the requests from outside (window_walk.py)
case "$manager" in
  openbox)
    # Its own empty configuration folder: the defaults, whatever the machine's user set.
    grants="move returns close fullscreen iconify"
    XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm=$!
    ended_on_exit "$wm"
    wait_for openbox managed ;;
  kwin_x11 | xfwm4 | marco | muffin | i3)
    case "$manager" in
      kwin_x11) set -- kwin_x11 ;;
      xfwm4) set -- xfwm4 --compositor=off --sm-client-disable ;;
      marco) set -- marco --no-composite --sm-disable ;;
      muffin) set -- muffin --sm-disable ;;
      i3) set -- i3 -c "$here/i3.config" ;;
    esac
    case "$manager" in
      kwin_x11) grants="move returns close fullscreen iconify" ;;
      xfwm4) grants="move returns close fullscreen iconify" ;;
      marco) grants="move returns close iconify" ;;
      muffin) grants="move returns close" ;; # it minimises no modal dialog on its own
      i3) grants="move returns close fullscreen" ;;
    esac
    # Told it is an X11 session: muffin 6 (Debian 13) will not guess.
    XDG_SESSION_TYPE=x11 XDG_CONFIG_HOME="$work/config" "$@" >"$work/wm.log" 2>&1 &
    wm=$!
    ended_on_exit "$wm"
    wait_for "$manager" managed ;;
  mutter)
    grants="move returns close" # it minimises no modal dialog on its own
    XDG_CONFIG_HOME="$work/config" mutter --headless --wayland \
      --virtual-monitor 1280x1024 --wayland-display=ohm-wayland --sm-disable \
      >"$work/wm.log" 2>&1 &
    wm=$!
    ended_on_exit "$wm"
    # It names the X display it gives its X11 clients once XWayland is there.
    wait_for mutter grep -q 'Using public X11 display' "$work/wm.log"
    number=$(sed -n 's/.*Using public X11 display :\([0-9]*\).*/\1/p' "$work/wm.log" | head -n 1)
    # The display's cookie, once more under this host's name and the display's number, which is
    # how the Python X library looks a cookie up (the program's library takes either).
    cookie=$(xauth -f "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* list | awk '{ print $3; exit }')
    xauth -q -f "$work/Xauthority" add "$(uname -n)/unix:$number" MIT-MAGIC-COOKIE-1 "$cookie" \
      2>/dev/null
    DISPLAY=":$number" WAYLAND_DISPLAY=ohm-wayland XAUTHORITY="$work/Xauthority"
    export DISPLAY WAYLAND_DISPLAY XAUTHORITY
    wait_for mutter managed ;;
  kwin_wayland)
    # Debian installs it with a file capability (to raise its limits) that a process without
    # that capability in its bounding set, as in a container, may not execute: a copy without
    # it. Its platform plugin loads only into a program of that name.
    mkdir "$work/bin"
    cp /usr/bin/kwin_wayland "$work/bin/kwin_wayland"
    # It picks a free X display number itself, and hands both displays to its session: the walk.
    cat >"$work/session" <<SESSION
#!/bin/sh
. "$here/../support/session.sh"
wait_until 30 "" managed || {
  echo "KWin's X window manager did not start" >"$work/walk.log"
  exit 1
}
OHM_DESKTOP_GRANTS="move returns close fullscreen iconify" "$python" -B "$here/window_walk.py" "$program" \\
  >"$work/walk.log" 2>&1
echo \$? >"$work/walk.status"
SESSION
    chmod +x "$work/session"
    asan_on_x11
    XDG_CONFIG_HOME="$work/config" "$work/bin/kwin_wayland" --virtual --xwayland \
      --width 1280 --height 1024 --socket "ohm-wayland-$$" --no-lockscreen \
      --exit-with-session "$work/session" >"$work/wm.log" 2>&1 || true
    cat "$work/walk.log"
    exit "$(cat "$work/walk.status" 2>/dev/null || echo 1)" ;;
  sway)
    # Its own folder, runtime folder and D-Bus session, for the user it runs as.
    mkdir -m 700 "$work/sway" "$work/sway/runtime"
    cat >"$work/sway/config" <<CONFIG
xwayland force
output HEADLESS-1 resolution 1280x1024
exec $work/sway/session
CONFIG
    # Its session, the walk, has the displays it hands on. Its X window manager has no request
    # to move, minimise or close a window from outside, and it centres every floating window
    # itself, each time it is shown. It makes a screen full screen before the screen leaves
    # that state, or, on a loaded machine, not at all: the walk waits for neither.
    cat >"$work/sway/session" <<SESSION
#!/bin/sh
. "$here/../support/session.sh"
wait_until 30 "" managed || {
  echo "sway's X window manager did not start" >"$work/sway/walk.log"
  swaymsg exit
  exit 1
}
OHM_DESKTOP_GRANTS= OHM_DESKTOP_FRAMELESS=1 "$python" -B "$here/window_walk.py" "$program" \
  >"$work/sway/walk.log" 2>&1
echo \$? >"$work/sway/walk.status"
swaymsg exit
SESSION
    chmod +x "$work/sway/session"
    set --
    if [ "$(id -u)" -eq 0 ]; then
      # It will not run as root: as the unprivileged user nobody, then, in a network namespace
      # of its own, where the abstract socket of the X display its XWayland takes (the lowest
      # free one) is its own, and in a mount namespace of its own where the socket folder is its
      # own too. A chroot's root is no mount point, and a mount namespace cannot be made there:
      # the socket folder is then the chroot's (its own tree's, not the machine's), and the
      # display's number is taken by a lock file there, as every X server takes one.
      chown -R nobody:nogroup "$work/sway"
      chmod 711 "$work"
      namespaces=--net
      folder='mkdir -p -m 1777 /tmp/.X11-unix && '
      if mountpoint -q /; then
        namespaces="--mount --net"
        folder="$folder"'mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix && '
      fi
      set -- unshare $namespaces sh -c "$folder"'exec setpriv --reuid=nobody --regid=nogroup \
        --clear-groups "$@"' sh
    fi
    asan_on_x11
    "$@" env HOME="$work/sway" XDG_RUNTIME_DIR="$work/sway/runtime" XDG_CONFIG_HOME="$work/sway" \
      WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
      dbus-run-session -- sway -c "$work/sway/config" >"$work/wm.log" 2>&1 || true
    cat "$work/sway/walk.log" 2>/dev/null
    exit "$(cat "$work/sway/walk.status" 2>/dev/null || echo 1)" ;;
esac

asan_on_x11
# -B: the walk imports tests/support/walk.py, and no byte code of it is written into the checkout.
OHM_DESKTOP_GRANTS=$grants "$python" -B "$here/window_walk.py" "$program"
