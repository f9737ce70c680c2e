#!/bin/sh
# Ohmworks set-up: installs the Debian packages it needs (when missing), builds what the command
# needs, then starts the program, runs every test headless, or makes the Debian package.
#   ./build.sh run           build the program alone and start it
#   ./build.sh test          build everything and run all tests
#   ./build.sh package       build what is installed and make build/ohmworks_VERSION_ARCH.deb
#   ./build.sh screenshots   build and grab every screen, offscreen, into docs/screenshots/
set -eu
cd "$(dirname "$0")"

command=${1:-run}
case "$command" in
  run | test | package | screenshots) ;;
  *)
    echo "usage: $0 [run|test|package|screenshots]" >&2
    exit 2 ;;
esac

# To build and run: the compiler, CMake and Ninja, Qt with its SVG module, the X11 client
# library, the keyboard library Qt's CMake package looks for, GoogleTest and Google Benchmark
# (the build is configured with the tests and benchmarks, which only test builds), and the font
# the screens' face is mapped to.
PACKAGES="g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libxcb1-dev libxkbcommon-dev
libgtest-dev libbenchmark-dev fontconfig fonts-liberation2"
# To test, besides: packaging (dpkg-dev, file, lintian), desktop entry and AppStream checks, a
# headless X server with the accessibility bus for the screen-reader tests and the screen reader
# itself (Orca, which the program is heard through, keys sent with the X11 bindings), binutils
# for the hardening check, the window managers the desktop walk runs under (openbox; GNOME's
# compositor with XWayland; KDE Plasma's on X11 and on Wayland with its Breeze frames, XFCE's,
# MATE's and Cinnamon's, with the settings schemas the last two read; i3; sway with XWayland,
# run as an unprivileged user in namespaces of its own (util-linux)), and Qt's GTK theme
# plugin, which GNOME desktops have and the program does without.
# To package: dpkg-shlibdeps (dpkg-dev), which finds the package's library dependencies, and the
# file utility cpack tells programs by.
case "$command" in
  test | package) PACKAGES="$PACKAGES dpkg-dev file" ;;
esac
if [ "$command" = test ]; then
  PACKAGES="$PACKAGES lintian desktop-file-utils appstream
xvfb xauth dbus at-spi2-core python3-gi gir1.2-atspi-2.0 python3-pyatspi orca binutils
openbox mutter xwayland x11-utils python3-xlib qt6-gtk-platformtheme
kwin-x11 kwin-wayland breeze xfwm4 marco mate-settings-daemon-common muffin cinnamon-settings-daemon i3-wm sway"
fi

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
    missing="$missing $package"
  fi
done
if [ -n "$missing" ]; then
  # Another installation (a desktop's unattended upgrades) may hold the package system's lock:
  # apt waits up to ten minutes for it rather than failing at once.
  wait_for_lock="-o DPkg::Lock::Timeout=600"
  install="apt-get $wait_for_lock install -y --no-install-recommends$missing"
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing:$missing"
    apt-get $wait_for_lock update
    DEBIAN_FRONTEND=noninteractive $install
  elif command -v sudo >/dev/null 2>&1; then
    echo "Installing:$missing"
    sudo apt-get $wait_for_lock update
    sudo DEBIAN_FRONTEND=noninteractive $install
  else
    echo "Missing:$missing"
    echo "As root, run:"
    echo "  apt-get update && $install"
    exit 1
  fi
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release

case "$command" in
  run)
    # The program and what it is made of (its libraries), nothing else.
    cmake --build build --target ohmworks
    exec build/ohmworks ;;
  test)
    cmake --build build
    cd build
    # As many tests side by side as there are processors to run them.
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" ;;
  package)
    # What is installed: the program and the compressed documents.
    cmake --build build --target ohmworks ohm_compressed_docs
    sh desktop/make_package.sh build build ;;
  screenshots)
    cmake --build build --target ohm_screenshots
    QT_QPA_PLATFORM=offscreen build/tests/ohm_screenshots docs/screenshots ;;
esac
