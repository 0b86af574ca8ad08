# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit ARM Linux with Debian's cross compiler
# (g++-aarch64-linux-gnu). Programs run on the build machine under qemu-user.
#
#   cmake -S . -B build-arm64 --toolchain cmake/aarch64-linux-gnu.cmake
#
# Libraries and packages are looked up among the arm64 packages of a
# multiarch system (dpkg --add-architecture arm64) and the cross compiler's
# own sysroot, never among the build machine's; host tools (Qt's moc and uic)
# come from the build machine, named by QT_HOST_PATH.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# qemu-user-static's binary, or qemu-user's.
find_program(SKARNEL_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
# Where qemu finds the arm64 loader and C library: the cross compiler's own.
# Empty where the arm64 C library is installed (multiarch), which is then
# found in its usual place; qemu's path redirection also slows every file
# access a Qt program makes at start-up by orders of magnitude.
set(SKARNEL_ARM64_LIBRARY_ROOT /usr/aarch64-linux-gnu CACHE PATH
    "qemu-aarch64 -L: the arm64 loader and C library (empty: those of the system)")
if(SKARNEL_ARM64_LIBRARY_ROOT)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SKARNEL_QEMU_AARCH64} -L ${SKARNEL_ARM64_LIBRARY_ROOT})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SKARNEL_QEMU_AARCH64})
endif()

# The arm64 packages of a multiarch system install under / with arm64 in
# their library paths, which CMAKE_LIBRARY_ARCHITECTURE selects.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(NOT DEFINED QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "Where the build machine's Qt tools are")
endif()
if(NOT DEFINED QT_HOST_PATH_CMAKE_DIR)
  execute_process(COMMAND gcc -print-multiarch OUTPUT_VARIABLE _host_multiarch
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(_host_multiarch AND EXISTS /usr/lib/${_host_multiarch}/cmake/Qt6HostInfo)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${_host_multiarch}/cmake CACHE PATH
        "Where the CMake files of the build machine's Qt tools are")
  endif()
endif()
