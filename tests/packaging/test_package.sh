#!/bin/sh
# Installs the program into a scratch folder and checks the installed tree as the desktop reads
# it, then builds the Debian package from the same build, unpacks it and checks its files, its
# dependencies and what lintian says of it.
#   test_package.sh BUILD_DIR SOURCE_DIR SCRATCH_DIR APP_ID [MULTIARCH DEBIAN_ARCH]
# MULTIARCH (aarch64-linux-gnu) and DEBIAN_ARCH (arm64) name the architecture built for, as CMake
# knows it; without them it is this machine's, as dpkg-architecture answers.
set -eu
build=$1 source=$2 scratch=$3 id=$4 multiarch=${5:-} debian_arch=${6:-}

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
need dpkg-architecture dpkg-dev
need readelf binutils
need file file

rm -rf "$scratch"
mkdir -p "$scratch"

# The files a user's system gets, below the prefix /usr.
arch=${multiarch:-$(dpkg-architecture -qDEB_HOST_MULTIARCH)}
debian_arch=${debian_arch:-$(dpkg-architecture -qDEB_HOST_ARCH)}
module=usr/lib/$arch/ohmworks/ohmworks-pictures.so
files="usr/bin/ohmworks
$module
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
file -b "$root/$module" | grep -q '^ELF .*shared object' \
  || fail "$module is not a shared object"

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

echo "== cpack -G DEB in $scratch/package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log"; fail "cpack failed"; }
set -- "$scratch"/package/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no single .deb: $*"
deb=$1
echo "$deb"
dpkg-deb --info "$deb"

echo "== the package's files"
dpkg-deb --contents "$deb" >"$scratch/contents"
unpacked=$scratch/unpacked
dpkg-deb --extract "$deb" "$unpacked"
for f in $files; do
  grep -q " \./$f\$" "$scratch/contents" || fail "not in the package: $f"
  cmp -s "$root/$f" "$unpacked/$f" || [ "$f" = usr/bin/ohmworks ] || [ "$f" = "$module" ] \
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
# Every library the program and its picture module link comes from a package it depends on. They
# are listed as ldd lists them, by the program's own dynamic loader, so also when it is another
# architecture's (a cross build's, run by qemu), which this machine's ldd does not know.
loader=$(readelf -lW "$unpacked/usr/bin/ohmworks" | sed -n 's/.*Requesting program interpreter: \(.*\)]$/\1/p')
[ -n "$loader" ] || fail "usr/bin/ohmworks names no dynamic loader"
for object in usr/bin/ohmworks "$module"; do
  "$loader" --list "$unpacked/$object" || fail "$loader cannot list the libraries of $object"
done >"$scratch/ldd"
for object in usr/bin/ohmworks "$module"; do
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
  done
done
# The installed program finds the module where it was installed: it names the module's path
# relative to its own folder.
relative=$(strings -e l "$unpacked/usr/bin/ohmworks" | grep -x '/\.\./lib/.*/ohmworks-pictures\.so' || true)
[ -n "$relative" ] || fail "the program names no picture module"
[ "$(realpath -m "/usr/bin$relative")" = "/$module" ] \
  || fail "the program looks for its picture module in /usr/bin$relative, not in /$module"
# The screens' face is mapped to Liberation Sans.
depends_on fonts-liberation2 || fail "fonts-liberation2 is not in Depends"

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
