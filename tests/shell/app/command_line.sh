#!/bin/sh
# The real program's command line and its start without a display, from outside: what each
# prints, where, and the exit status; never a core dump.
#   command_line.sh PROGRAM
set -eu

if [ "$#" -ne 1 ]; then
  echo "usage: $0 PROGRAM" >&2
  exit 2
fi
program=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/ohm-command-line.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
ulimit -c unlimited 2>/dev/null || true
failures=0

# The sanitizers' settings go with the program into its bare environment.
keep=""
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  eval "value=\${$name:-}"
  [ -n "$value" ] && keep="$keep $name=$value"
done

# ENVIRONMENT | ARGUMENTS | STATUS | STREAM | what it must print, exactly (one line)
while IFS='|' read -r environment arguments status stream expected; do
  rm -f out err core core.*
  set +e
  # shellcheck disable=SC2086
  env -i $keep $environment "$program" $arguments >out 2>err
  got=$?
  set -e
  what="${environment:-no display}${arguments:+, $arguments}"
  if [ "$got" -ne "$status" ]; then
    echo "FAIL: $what: exit status $got, not $status" >&2
    cat err >&2
    failures=$((failures + 1))
  fi
  printed=$(head -n 1 "$stream")
  other=out
  [ "$stream" = out ] && other=err
  if [ "$printed" != "$expected" ]; then
    echo "FAIL: $what: printed on std$stream \"$printed\", not \"$expected\"" >&2
    failures=$((failures + 1))
  fi
  if [ "$status" -ne 0 ] && [ "$(wc -l <"$stream")" -gt 2 ]; then
    echo "FAIL: $what: more than the message on std$stream:" >&2
    cat "$stream" >&2
    failures=$((failures + 1))
  fi
  if [ -s "$other" ]; then
    echo "FAIL: $what: std$other is not empty:" >&2
    cat "$other" >&2
    failures=$((failures + 1))
  fi
  if ls core core.* >/dev/null 2>&1; then
    echo "FAIL: $what: left a core dump" >&2
    failures=$((failures + 1))
  fi
  echo "$what: status $got"
done <<'TABLE'
||1|err|ohmworks: cannot open a display: set DISPLAY or WAYLAND_DISPLAY
DISPLAY=:64999||1|err|ohmworks: cannot open a display: is an X server running on ":64999" (DISPLAY), and may this user use it?
QT_QPA_PLATFORM=nonesuch||1|err|ohmworks: cannot open a display on the platform QT_QPA_PLATFORM names, "nonesuch"
|--help|0|out|Usage: ohmworks [options]
|-h|0|out|Usage: ohmworks [options]
|--version|0|out|ohmworks 0.1.0
|--frobnicate|2|err|ohmworks: Unknown option 'frobnicate'.
|values.txt|2|err|ohmworks: it takes no file or other argument: 'values.txt'
|-platform|2|err|ohmworks: Missing value after '-platform'.
TABLE

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
