#!/bin/sh
# Runs orca_walk.py against PROGRAM with the real screen reader: a headless X display, a D-Bus
# session and the accessibility bus of its own, and Orca writing what it speaks into its debug
# log; it stops every process it started (tests/support/session.sh).
#   orca_walk.sh PROGRAM
# Orca's settings and data live in the walk's own folder. It runs with no speech server
# (orca_customizations.py), whatever speech software the machine has, and logs each utterance
# all the same. Debian's interpreter is used, where python3-xlib is installed; set OHM_PYTHON to
# use another; set OHM_KEEP_LOGS to a folder to have the walk's logs (Orca's debug log, the
# buses' and the display's) copied into its orca/, passed or not.
set -eu

if [ "$#" -ne 1 ]; then
  echo "usage: $0 PROGRAM" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/session.sh"
program=$1
python=${OHM_PYTHON:-/usr/bin/python3}

# Orca's own folders; it reads its user's customizations at start.
session_prepare() {
  mkdir -m 700 "$work/config" "$work/data" "$work/cache"
  mkdir -p "$work/data/orca"
  cp "$here/orca_customizations.py" "$work/data/orca/orca-customizations.py"
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
    HOME="$work"
  export XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME HOME
}
# Of Orca's debug log, the utterances; the rest is Orca's detail.
session_show_log() {
  case "$1" in
    */orca.log) grep -F 'SPEECH OUTPUT' "$1" || true ;;
    *) cat "$1" ;;
  esac
}
in_session orca "${OHM_ORCA_LIMIT:-240}" x11 "$@"

# Inside the D-Bus session: the accessibility bus, Orca, then the walk.
start_accessibility_bus "$work" || exit 1
# Orca looks for other processes named orca of its user on the whole machine (pgrep -u UID -x
# orca), whatever session or root they run in: with --replace it kills them, without it refuses
# to start. This one has a display, a session bus and an accessibility bus of its own, so it
# neither kills a user's Orca nor another walk's, nor stops for them: the pgrep first on its
# PATH finds nothing. Orca ends on TERM (and says so); one that hangs on its way out is killed.
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/pgrep"
chmod +x "$work/bin/pgrep"
PATH="$work/bin:$PATH" orca --debug-file="$work/orca.log" >"$work/orca-output.log" 2>&1 &
orca=$!
ended_on_exit "$orca"
asan_on_x11
# Under the sanitizers: what Qt's accessibility bridge keeps of the keys Orca never answered is
# suppressed by the frame that made it (.ci/lsan.supp), which only the full unwinder finds in
# Qt's libraries, built without frame pointers.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
  export ASAN_OPTIONS
fi
# -B: the walk imports tests/support/walk.py, and no byte code of it is written into the checkout.
"$python" -B "$here/orca_walk.py" "$program" "$work/orca.log" "$orca"
