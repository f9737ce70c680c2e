#!/bin/sh
# Runs atspi_walk.py against PROGRAM on a headless X display of its own, in a D-Bus session of
# its own with the accessibility bus launched, and stops every process it started
# (tests/support/session.sh).
#   atspi_walk.sh PROGRAM
# Debian's interpreter is used, where python3-gi and the AT-SPI bindings are installed; set
# OHM_PYTHON to use another.
set -eu

if [ "$#" -ne 1 ]; then
  echo "usage: $0 PROGRAM" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/session.sh"
program=$1
python=${OHM_PYTHON:-/usr/bin/python3}
in_session atspi "${OHM_ATSPI_LIMIT:-90}" x11 "$@"

# Inside the D-Bus session: the accessibility bus (its launcher starts the registry when the
# program first asks for it), then the walk.
start_accessibility_bus "$work" || exit 1
asan_on_x11
# -B: the walk imports tests/support/walk.py, and no byte code of it is written into the checkout.
"$python" -B "$here/atspi_walk.py" "$program"
