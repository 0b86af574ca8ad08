#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the native Windows program skarnel.exe (and, where the packaging is
# there, its installer and portable archive) with MinGW-w64 on Debian.
#
#   bash scripts/build-windows.sh              the program, its installer and archive
#   bash scripts/build-windows.sh TARGET...    only these targets (the test suites)
#
# Everything lands in build-windows-program/ (SKARNEL_WINDOWS_PROGRAM_BUILD_DIR):
# the program is build-windows-program/windows/skarnel.exe. The guide that is
# installed beside it is rendered first by a small native build in its
# guide-native/ (the renderer runs on this machine, not under Windows). The
# packages it needs are listed in scripts/packages-windows.txt and
# scripts/packages-guide.txt.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SKARNEL_WINDOWS_PROGRAM_BUILD_DIR:-$root/build-windows-program}
# shellcheck source=scripts/cross-common.sh
source "$root/scripts/cross-common.sh"

need_tools x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres rsvg-convert icotool

# The guide's HTML pages and pictures, from a native build of the renderer
# and of the Qt window that draws the pictures: no program, no tests.
# SKARNEL_GUIDE_FROM names a native build tree that has them already (the
# test command's own), so that the window is not built a second time.
start=$SECONDS
guide=${SKARNEL_GUIDE_FROM:-$build/guide-native}
# The build type of the program's own builds: at -O3 GCC 12 takes a string
# copy in the shared layer for an overlap and, with warnings as errors, stops.
native=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKARNEL_WITH_GUI=ON -DSKARNEL_WITH_BENCHMARKS=OFF -DBUILD_TESTING=OFF
        -DSKARNEL_WERROR="$(werror)")
if command -v ccache >/dev/null 2>&1; then native+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
[ -n "${SKARNEL_GUIDE_FROM:-}" ] || cmake -S "$root" -B "$guide" "${native[@]}" >/dev/null
cmake --build "$guide" -j2 --target skarnel_guide
took "build of the guide" "$start"

args=(-DSKARNEL_GUIDE_HTML_DIR="$guide/help/guide" --toolchain "$root/cmake/x86_64-w64-mingw32.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo
      -DSKARNEL_WITH_GUI=OFF -DSKARNEL_WITH_WINDOWS=ON -DSKARNEL_WITH_BENCHMARKS=OFF
      -DBUILD_TESTING=ON -DSKARNEL_GTEST_SOURCE_DIR=/usr/src/googletest
      -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST -DSKARNEL_WERROR="$(werror)"
      # cpack installs the program built here, without building every test
      # program of the cross build first.
      -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON)
if command -v ccache >/dev/null 2>&1; then args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

targets=("$@")
# By default the program, the command line and what the installer takes
# from the program (its icon and the guide).
[ "${#targets[@]}" -gt 0 ] || targets=(skarnel_windows skarnel-calc skarnel_windows_installer_icon skarnel_guide)

start=$SECONDS
cmake -S "$root" -B "$build" "${args[@]}"
cmake --build "$build" -j2 --target "${targets[@]}"
took "build of ${targets[*]}" "$start"
echo "-- program: $build/windows/skarnel.exe"
[ "$#" -eq 0 ] || exit 0

# The installer and the archive, from the Windows build's own CPack
# configuration (CPackConfig.cmake there is the Linux package's).
if [ -f "$build/CPackWindowsConfig.cmake" ]; then
  t0=$SECONDS
  (cd "$build" && cpack --config CPackWindowsConfig.cmake)
  took "installer and archive" "$t0"
  echo "-- packages: $(ls "$build"/skarnel-*-win64.* 2>/dev/null | tr '\n' ' ')"
fi
