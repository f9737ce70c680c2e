#!/bin/sh
# Makes the Debian package from a built tree with cpack, into OUT_DIR, and prints its path: one
# ohmworks_*.deb, any earlier one there removed first. ./build.sh package makes it here, and so
# does the package test.
#   make_package.sh BUILD_DIR OUT_DIR [CPACK_OPTION...]
set -eu
if [ "$#" -lt 2 ]; then
  echo "usage: $0 BUILD_DIR OUT_DIR [CPACK_OPTION...]" >&2
  exit 2
fi
build=$1 out=$2
shift 2
mkdir -p "$out"
rm -f "$out"/ohmworks_*.deb
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" "$@"
set -- "$out"/ohmworks_*.deb
if [ "$#" -ne 1 ] || [ ! -f "$1" ]; then
  echo "$0: cpack made no single ohmworks_*.deb in $out" >&2
  exit 1
fi
echo "$1"
