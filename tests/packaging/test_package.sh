#!/bin/sh
# Installs the program into a scratch folder and checks the installed tree as the desktop reads
# it, then makes the Debian package from the same build as ./build.sh package makes it, unpacks
# it and checks its files, its dependencies and what lintian says of it; and that no package is
# made where dpkg-shlibdeps is missing.
#   test_package.sh BUILD_DIR SOURCE_DIR SCRATCH_DIR APP_ID [DEBIAN_ARCH]
# DEBIAN_ARCH (amd64, arm64) is the architecture built for, as CMake knows it, a cross build's
# too, where the build machine's dpkg would name its own; without it, this machine's.
set -eu
build=$1 source=$2 scratch=$3 id=$4 debian_arch=${5:-$(dpkg --print-architecture)}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
need() {
  command -v "$1" >/dev/null 2>&1 || fail "$1 not found: install the Debian package $2"
}
need dpkg-deb dpkg
need dpkg-parsechangelog dpkg-dev
need dpkg-shlibdeps dpkg-dev
need lintian lintian
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need readelf binutils
need file file

rm -rf "$scratch"
mkdir -p "$scratch"

# The files a user's system gets, below the prefix /usr.
files="usr/bin/ohmworks
usr/share/applications/$id.desktop
usr/share/metainfo/$id.metainfo.xml
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/ohmworks.1.gz
usr/share/doc/ohmworks/copyright
usr/share/doc/ohmworks/changelog.gz"

echo "== cmake --install into $scratch/root"
root=$scratch/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1 \
  || { cat "$scratch/install.log"; fail "cmake --install failed"; }
for f in $files; do
  [ -f "$root/$f" ] || fail "not installed: $f"
done
[ -x "$root/usr/bin/ohmworks" ] && file -b "$root/usr/bin/ohmworks" | grep -q '^ELF .*executable' \
  || fail "usr/bin/ohmworks is not an executable program"

echo "== the desktop entry and the metadata, as installed"
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate reports errors"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree reports errors"
# The entry starts the installed program without arguments and names the installed icon.
grep -qx 'Exec=ohmworks' "$desktop" || fail "the entry does not run plain 'ohmworks'"
grep -qx "Icon=$id" "$desktop" || fail "the entry's icon is not $id"
categories=$(sed -n 's/^Categories=//p' "$desktop")
for category in Education Electronics; do
  case ";$categories" in
    *";$category;"*) ;;
    *) fail "the entry is not in the category $category: $categories" ;;
  esac
done
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
  || fail "the metadata does not launch $id.desktop"
# One screenshot entry for each screenshot shipped with the sources, and no other.
listed=$(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo" | sort)
shipped=$(cd "$source/docs/screenshots" && ls -- *.png | sort)
[ "$listed" = "$shipped" ] || fail "screenshots in the metadata:
$listed
differ from those in docs/screenshots:
$shipped"

echo "== the Debian package, made in $scratch/package as ./build.sh package makes it"
sh "$source/desktop/make_package.sh" "$build" "$scratch/package" >"$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log"; fail "making the package failed"; }
deb=$(tail -n 1 "$scratch/cpack.log")
set -- "$scratch"/package/*.deb
[ $# -eq 1 ] && [ "$1" = "$deb" ] || fail "not one package made: $*"
echo "$deb"
dpkg-deb --info "$deb"

echo "== no package without dpkg-shlibdeps"
# Without dpkg-dev cpack on its own would make a package that depends on the font alone; here
# it is pointed at a dpkg-shlibdeps that is not there, as on a system without dpkg-dev.
refused=$scratch/refused
if sh "$source/desktop/make_package.sh" "$build" "$refused" \
     -D SHLIBDEPS_EXECUTABLE="$scratch/not-installed/dpkg-shlibdeps" >"$scratch/refused.log" 2>&1; then
  cat "$scratch/refused.log"
  fail "a package was made without dpkg-shlibdeps"
fi
grep -q 'dpkg-shlibdeps, which finds the package.s library' "$scratch/refused.log" \
  && grep -q 'apt-get install dpkg-dev' "$scratch/refused.log" \
  || { cat "$scratch/refused.log"; fail "the refusal does not say what is missing and how to install it"; }
set -- "$refused"/*.deb
[ ! -e "$1" ] || fail "a package was left without dpkg-shlibdeps: $*"

echo "== the package's files"
dpkg-deb --contents "$deb" >"$scratch/contents"
unpacked=$scratch/unpacked
dpkg-deb --extract "$deb" "$unpacked"
for f in $files; do
  grep -q " \./$f\$" "$scratch/contents" || fail "not in the package: $f"
  cmp -s "$root/$f" "$unpacked/$f" || [ "$f" = usr/bin/ohmworks ] \
    || fail "the package's $f differs from the installed one"
done

echo "== the package's fields"
for field in Maintainer Section Homepage Description; do
  [ -n "$(dpkg-deb --field "$deb" "$field")" ] || fail "the package has no $field"
done
[ "$(dpkg-deb --field "$deb" Architecture)" = "$debian_arch" ] \
  || fail "the package is for $(dpkg-deb --field "$deb" Architecture), the program is built for $debian_arch"
version=$(dpkg-deb --field "$deb" Version)
zcat "$unpacked/usr/share/doc/ohmworks/changelog.gz" >"$scratch/changelog"
logged=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
[ "$logged" = "$version" ] || fail "the changelog's latest entry is $logged, the package is $version"

echo "== the package's dependencies"
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
depends_on() {
  echo ", $depends," | grep -q "[ ,]$1[ (,]"
}
# Every library the program links, Qt's among them, comes from a package it depends on. They
# are listed as ldd lists them, by the program's own dynamic loader, so also when it is another
# architecture's (a cross build's, run by qemu), which this machine's ldd does not know.
qt=0
loader=$(readelf -lW "$unpacked/usr/bin/ohmworks" | sed -n 's/.*Requesting program interpreter: \(.*\)]$/\1/p')
[ -n "$loader" ] || fail "usr/bin/ohmworks names no dynamic loader"
"$loader" --list "$unpacked/usr/bin/ohmworks" >"$scratch/ldd" \
  || fail "$loader cannot list the libraries of usr/bin/ohmworks"
for object in usr/bin/ohmworks; do
  needed=$(readelf -d "$unpacked/$object" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  [ -n "$needed" ] || fail "$object links no library"
  for soname in $needed; do
    # The dynamic loader itself, needed by name on 64-bit ARM, is listed by its path alone.
    path=$(awk -v lib="$soname" '$1 == lib && $2 == "=>" { print $3; exit }
      $2 != "=>" && substr($1, length($1) - length(lib)) == "/" lib { print $1; exit }' "$scratch/ldd")
    [ -n "$path" ] || fail "$soname not found on this system"
    # With the merged /usr a library is known to dpkg under /lib or under /usr/lib.
    owner=""
    for candidate in "$path" "$(realpath "$path")" "${path#/usr}" "/usr$path"; do
      owner=$(dpkg-query -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p') && [ -n "$owner" ] && break
    done
    [ -n "$owner" ] || fail "no package holds $path"
    depends_on "$owner" || fail "$soname, linked by $object, comes from $owner, which is not in Depends"
    case "$soname" in libQt6*) qt=$((qt + 1)) ;; esac
  done
done
[ "$qt" -gt 0 ] || fail "the program links no Qt library"
# The screens' face is mapped to Liberation Sans.
depends_on fonts-liberation2 || fail "fonts-liberation2 is not in Depends"

echo "== the program's own code, all in the program"
# The program is the package's one piece of code: no library or module of its own beside it.
# It draws its diagrams with Qt's SVG library, which it links, and looks up no library itself.
objects=$(cd "$unpacked" && find . -type f -exec sh -c 'file -b "$1" | grep -q "^ELF"' - {} \; -print)
[ "$objects" = ./usr/bin/ohmworks ] || fail "the package's code is not the program alone:
$objects"
readelf -d "$unpacked/usr/bin/ohmworks" | grep -q '(NEEDED).*\[libQt6Svg\.so' \
  || fail "the program does not link Qt's SVG library"
imports=$(readelf --dyn-syms -W "$unpacked/usr/bin/ohmworks" | awk '$7 == "UND" { print $8 }')
for symbol in dlopen dlmopen _ZN8QLibrary _ZN14QPluginLoader; do
  ! printf '%s\n' "$imports" | grep -q "^$symbol" || fail "the program loads code itself: $symbol"
done

echo "== no path of the build machine"
# The package names neither the build folder nor a file of the sources, in 8-bit text or in the
# UTF-16 of Qt's string literals. The installed files are the package's (compared above), the
# program apart from its debug information, which the package leaves out. A sanitizer build
# names its sources in its diagnostics, as it is meant to; it is never one to ship.
if readelf -d "$unpacked/usr/bin/ohmworks" | grep -q '(NEEDED).*\[libasan'; then
  echo "not checked: a sanitizer build"
else
  for path in "$(realpath "$build")" "$(realpath "$source")/"; do
    for file in $(find "$unpacked" -type f); do
      if { strings -a -e S "$file"; strings -a -e l "$file"; } | grep -qF -e "$path"; then
        fail "${file#"$unpacked"/} in the package names $path, a folder of the build machine"
      fi
    done
  done
fi

echo "== lintian"
# Exit status 2 means it found errors, 1 that lintian itself failed.
status=0
# Its scratch files go in the test's own folder, not the system's /tmp.
mkdir -p "$scratch/tmp"
TMPDIR="$scratch/tmp" lintian --fail-on error --display-info --pedantic "$deb" >"$scratch/lintian" 2>&1 \
  || status=$?
cat "$scratch/lintian"
[ "$status" -ne 1 ] || fail "lintian did not run"
if [ "$status" -ne 0 ] || grep -q '^E: ' "$scratch/lintian"; then
  fail "lintian reports errors"
fi
echo "OK"
