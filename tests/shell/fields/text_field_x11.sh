#!/bin/sh
# Runs the edit fields' tests of what only a real display has: the screen-reader events, which
# Qt sends only through a bridge to the accessibility bus, and the X11 selection. On a headless X
# display of its own, in a D-Bus session of its own with the accessibility bus and Qt's bridge to
# it on; offscreen there is neither, and those tests are skipped there.
#   text_field_x11.sh TEST_PROGRAM [TEST_FUNCTION...]
# The functions default to the text field's, accessibilityEvents and primarySelection.
# Stops every process it started (tests/support/session.sh).
set -eu

if [ "$#" -lt 1 ]; then
  echo "usage: $0 TEST_PROGRAM [TEST_FUNCTION...]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../support/session.sh"
in_session text-field 90 x11 "$@"

program=$1
shift
[ "$#" -gt 0 ] || set -- accessibilityEvents primarySelection
# Inside the D-Bus session: the accessibility bus, then the tests on the X platform.
start_accessibility_bus "$work" || exit 1
asan_on_x11
# The bridge is on whether or not a screen reader runs; the tests wait until it is, and fail
# rather than skip when it never is.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 OHM_ACCESSIBILITY_BRIDGE=1 \
  "$program" -platform xcb "$@"
