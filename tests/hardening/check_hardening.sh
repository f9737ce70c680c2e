#!/bin/sh
# Reads an executable's or a loadable module's ELF headers and fails unless it carries the
# hardening of Debian's build flags: position-independent, full RELRO, a stack that cannot run
# code, the stack protector, and the control-flow protection marks of its architecture.
#   check_hardening.sh READELF EXECUTABLE|MODULE.so ARCHIVE...   (the archives of its own code)
set -u
readelf=$1
binary=$2
shift 2

failed=0
check() { # what, then the command that must succeed
  what=$1
  shift
  if "$@"; then
    echo "ok      $what"
  else
    echo "MISSING $what"
    failed=1
  fi
}

header=$("$readelf" -hW "$binary") || exit 1
segments=$("$readelf" -lW "$binary") || exit 1
dynamic=$("$readelf" -dW "$binary") || exit 1
symbols=$("$readelf" --dyn-syms -W "$binary") || exit 1
notes=$("$readelf" -nW "$binary") || exit 1

check "position-independent executable (ELF type DYN)" \
  sh -c 'printf "%s\n" "$1" | grep -Eq "^ *Type: +DYN "' - "$header"
case $binary in
  *.so) ;;
  *) check "a program interpreter (PT_INTERP), so an executable, not a library" \
       sh -c 'printf "%s\n" "$1" | grep -Eq "^ *INTERP "' - "$segments" ;;
esac
check "RELRO segment (PT_GNU_RELRO)" \
  sh -c 'printf "%s\n" "$1" | grep -Eq "^ *GNU_RELRO "' - "$segments"
check "full RELRO: every symbol bound at start (BIND_NOW or FLAGS_1 NOW)" \
  sh -c 'printf "%s\n" "$1" | grep -Eq "\((FLAGS)\) +.*BIND_NOW|\((FLAGS_1)\) +Flags:.* NOW"' - "$dynamic"
check "stack not executable (PT_GNU_STACK without E)" \
  sh -c 'printf "%s\n" "$1" | grep -Eq "^ *GNU_STACK .* RW +0x"' - "$segments"
check "stack protector (__stack_chk_fail imported)" \
  sh -c 'printf "%s\n" "$1" | grep -Eq " UND __stack_chk_fail(@|$)"' - "$symbols"

# The control-flow protection marks each object it compiles with a GNU property note: on x86-64
# (-fcf-protection) indirect-branch tracking and the shadow stack, on 64-bit ARM
# (-mbranch-protection=standard) branch target identification and return-address signing. The
# linker keeps the mark on the program only when every object linked has it, and the C library's
# start-up files of Debian 12 carry none, so the marks are read from the objects of our own
# libraries: every one of them must have both.
if printf "%s\n" "$header" | grep -Eq "^ *Machine: +Advanced Micro Devices X86-64"; then
  marks="IBT, SHSTK" pattern="x86 feature: .*IBT.*SHSTK|x86 feature: .*SHSTK.*IBT"
elif printf "%s\n" "$header" | grep -Eq "^ *Machine: +AArch64"; then
  marks="BTI, PAC" pattern="AArch64 feature: .*BTI.*PAC|AArch64 feature: .*PAC.*BTI"
else
  marks=""
  echo "skipped control-flow protection marks: they exist on x86-64 and 64-bit ARM only"
fi
if [ -n "$marks" ]; then
  for archive in "$@"; do
    members=$("$readelf" -nW "$archive" | grep -c "^File: ")
    marked=$("$readelf" -nW "$archive" | grep -Ec "$pattern")
    check "control-flow marks ($marks) on all $members objects of $(basename "$archive")" \
      test "$members" -gt 0 -a "$marked" -eq "$members"
  done
fi

exit $failed
