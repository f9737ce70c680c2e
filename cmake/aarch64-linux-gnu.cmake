# Cross-building for 64-bit ARM (arm64, aarch64-linux-gnu) on a Debian machine of another
# architecture, with Debian's cross compiler and the arm64 development packages installed beside
# the machine's own (multiarch):
#   dpkg --add-architecture arm64 && apt-get update
#   apt-get install crossbuild-essential-arm64 qt6-base-dev-tools qemu-user-static \
#     qt6-base-dev:arm64 qt6-svg-dev:arm64 libxcb1-dev:arm64 libxkbcommon-dev:arm64 ...
#   cmake -S . -B build-arm64 -G Ninja --toolchain cmake/aarch64-linux-gnu.cmake
# Qt's code generators (moc, rcc, uic) are the build machine's own, from qt6-base-dev-tools. The
# programs the build runs (the pictures it renders ahead) and the tests run under qemu's
# user-mode emulation; the arm64 libraries they load are the multiarch ones, in the machine's own
# /usr/lib/aarch64-linux-gnu, so qemu needs no separate root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# pkg-config's cross wrapper reads the arm64 packages' .pc files only.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

find_program(OHM_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64
             DOC "qemu's user-mode emulator for 64-bit ARM (Debian's qemu-user-static)")
if(NOT OHM_QEMU_AARCH64)
  message(FATAL_ERROR "qemu-aarch64-static not found: install the Debian package qemu-user-static")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${OHM_QEMU_AARCH64})

# The build machine's Qt, for its code generators and their CMake packages.
set(QT_HOST_PATH /usr)

# Programs are the build machine's; libraries, headers and CMake packages the arm64 ones.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
