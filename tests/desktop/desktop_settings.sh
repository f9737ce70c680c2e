#!/bin/sh
# What the desktop a user runs changes in the program, on a headless X display of its own:
#  - the screens: each one grabbed with no desktop set and with GNOME's, KDE's and XFCE's
#    settings, pixel for pixel the same;
#  - the platform theme: none of the desktop's is loaded unless the user names one;
#  - the cursor blinking and double-click time a desktop's settings manager publishes are used.
#   desktop_settings.sh SCREENSHOTS PROBE
# SCREENSHOTS is the screenshot grabber, PROBE tests/desktop/desktop_probe.cpp.
set -eu

if [ "$#" -ne 2 ]; then
  echo "usage: $0 SCREENSHOTS PROBE" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/session.sh"
# On a display and in a D-Bus session of its own, as on any desktop (without a session bus, the
# D-Bus library the program asks for the accessibility bus goes down a path no desktop takes).
in_session desktop-settings 150 x11 "$@"

screenshots=$1
probe=$2
python=${OHM_PYTHON:-/usr/bin/python3}
manager="" # the settings manager of the row, while it runs
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

asan_on_x11
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION || true

# Runs COMMAND with XDG_CURRENT_DESKTOP set to DESKTOP ("none" leaves it unset).
on_desktop() { # DESKTOP COMMAND...
  desktop=$1
  shift
  if [ "$desktop" = none ]; then
    "$@"
  else
    XDG_CURRENT_DESKTOP=$desktop "$@"
  fi
}

echo "== every screen is the same on every desktop"
for desktop in none GNOME KDE XFCE; do
  on_desktop "$desktop" "$screenshots" "$work/$desktop" >"$work/$desktop.list" 2>"$work/$desktop.log" \
    || { cat "$work/$desktop.log" >&2; fail "the screens could not be grabbed on $desktop"; }
done
screens=$(cd "$work/none" && ls)
[ "$(echo "$screens" | wc -l)" -eq 12 ] || fail "not all twelve screens were grabbed: $screens"
for desktop in GNOME KDE XFCE; do
  for screen in $screens; do
    cmp -s "$work/none/$screen" "$work/$desktop/$screen" \
      || fail "${screen%.png} on $desktop differs from the same screen with no desktop set"
  done
  echo "$desktop: $(echo "$screens" | wc -l) screens compared"
done

echo "== the platform theme"
gtk_plugin=$(ls /usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so 2>/dev/null | head -n 1)
[ -n "$gtk_plugin" ] || fail "the GTK theme plugin is not installed (qt6-gtk-platformtheme)"
# DESKTOP | named by the user | the plugin loaded
while IFS='|' read -r desktop named expected; do
  case "$named" in
    "") line=$(on_desktop "$desktop" "$probe") ;;
    -platformtheme*) line=$(on_desktop "$desktop" "$probe" $named) ;;
    *) line=$(on_desktop "$desktop" env "$named" "$probe") ;;
  esac
  loaded=$(echo "$line" | sed -n 's/^theme-plugin \([^ ]*\) .*/\1/p')
  echo "$desktop${named:+, $named}: $loaded"
  [ "$loaded" = "$expected" ] || fail "on $desktop${named:+ with $named} the plugin was $loaded, not $expected"
done <<'TABLE'
none||none
GNOME||none
KDE||none
XFCE||none
GNOME|QT_QPA_PLATFORMTHEME=gtk3|libqgtk3.so
XFCE|-platformtheme gtk3|libqgtk3.so
TABLE

echo "== the desktop's cursor blinking and double-click time"
# SETTINGS the manager publishes ("" for no manager) | what the program then uses
while IFS='|' read -r settings expected; do
  if [ -n "$settings" ]; then
    # A file of its own for each manager: the last one's "ready" must not be taken for its.
    rows=$((${rows:-0} + 1))
    "$python" "$here/xsettings_manager.py" $settings >"$work/manager$rows.out" \
      2>"$work/manager.log" &
    manager=$!
    ended_on_exit "$manager"
    wait_until 20 "$manager" grep -q ready "$work/manager$rows.out" || {
      cat "$work/manager.log" >&2
      fail "the settings manager did not start"
    }
  fi
  used=$(XDG_CURRENT_DESKTOP=GNOME "$probe" | sed -n 's/^theme-plugin [^ ]* //p')
  echo "${settings:-no settings manager}: $used"
  [ "$used" = "$expected" ] || fail "with ${settings:-no settings manager} the program used $used, not $expected"
  if [ -n "$manager" ]; then
    end_process "$manager"
    manager=""
  fi
done <<'TABLE'
|cursor-flash 1000 double-click 400
Net/CursorBlink=0 Net/CursorBlinkTime=1200 Net/DoubleClickTime=650|cursor-flash 0 double-click 650
Net/CursorBlink=1 Net/CursorBlinkTime=700|cursor-flash 700 double-click 400
TABLE

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
