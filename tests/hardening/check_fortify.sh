#!/bin/sh
# Shows that the program's compile options fortify the C library's calls: a canary built with
# them must import the checked variants (__*_chk) and must stop with the C library's report when
# it overflows its buffer. Also lists the checked calls the program itself imports.
#   check_fortify.sh READELF CANARY PROGRAM
#   check_fortify.sh skip REASON        (exit 77: the build has no fortified calls, for REASON)
set -u
if [ "$1" = skip ]; then
  echo "skipped: $2"
  exit 77
fi
readelf=$1
canary=$2
program=$3

failed=0

checked=$("$readelf" --dyn-syms -W "$canary" | grep -Eo " UND __[a-z_]+_chk" | grep -v __stack_chk)
if [ -n "$checked" ]; then
  echo "ok      the canary imports checked calls:" $checked
else
  echo "MISSING checked calls (__*_chk) in the canary: _FORTIFY_SOURCE is not in effect"
  failed=1
fi

if out=$("$canary" seven77 2>&1) && [ "$out" = seven77 ]; then
  echo "ok      the canary copies a text that fits its buffer"
else
  echo "FAILED  the canary did not copy a text that fits: $out"
  failed=1
fi

report=$("$canary" "a text far longer than eight bytes" 2>&1 >/dev/null)
status=$?
if [ $status -ne 0 ] && printf "%s\n" "$report" | grep -q "buffer overflow detected"; then
  echo "ok      the canary's overflow is stopped: $report"
else
  echo "MISSING the fortified stop of an overflow (exit status $status): $report"
  failed=1
fi

own=$("$readelf" --dyn-syms -W "$program" | grep -Eo " UND __[a-z_]+_chk" | grep -v __stack_chk)
echo "note    checked calls the program imports itself:" ${own:-none, it makes no call that needs one}

exit $failed
