#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole of Skarnel for arm64: built against Debian's arm64 Qt packages
# (multiarch, beside this machine's own Qt tools), its offscreen window tests
# run under qemu-user, and its Debian package skarnel_<version>_arm64.deb made
# by cpack and checked. The core's tests for arm64 are test-arm64.sh's.
#
#   bash scripts/test-arm64-program.sh
#
# This adds the arm64 architecture to dpkg and installs arm64 packages
# (qt6-base-dev:arm64, libgmp-dev:arm64): it changes the machine's package
# set, so it runs only where CI=true as root, or when asked with
# SKARNEL_TEST_ARM64_PROGRAM=1 (through sudo when not root); otherwise it
# prints a SKIP line. Builds into build-arm64-program/
# (SKARNEL_ARM64_PROGRAM_BUILD_DIR).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SKARNEL_ARM64_PROGRAM_BUILD_DIR:-$root/build-arm64-program}

if ! { [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; } && [ "${SKARNEL_TEST_ARM64_PROGRAM:-}" != 1 ]; then
  echo "SKIP: the arm64 program (adds arm64 to dpkg, installs Qt for it) runs only with CI=true as root or SKARNEL_TEST_ARM64_PROGRAM=1"
  exit 0
fi

# shellcheck source=scripts/cross-common.sh
source "$root/scripts/cross-common.sh"
need_tools aarch64-linux-gnu-g++ dpkg-deb dpkg-shlibdeps cpack
qemu=$(command -v qemu-aarch64-static || command -v qemu-aarch64 || true)
[ -n "$qemu" ] || need_tools qemu-aarch64-static
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
start=$SECONDS

# The arm64 libraries: Qt with its development files, GMP for the exact
# oracle of the conversions.
t0=$SECONDS
packages=(qt6-base-dev:arm64 libgmp-dev:arm64)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64
  fi
  $sudo apt-get -o DPkg::Lock::Timeout=900 update >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y \
    --no-install-recommends "${missing[@]}"
fi
took "arm64 packages (${#missing[@]} to install)" "$t0"

# The guide is HTML made by a program of this machine (md4c), with pictures
# drawn by this machine's window: a native build makes it, and the arm64
# build takes the pages from there.
# SKARNEL_GUIDE_FROM names a native build tree that has made it already (the
# test command's own, which other suites may read at the same time: nothing
# is built there), so that the window is not built a second time for it.
t0=$SECONDS
if [ -n "${SKARNEL_GUIDE_FROM:-}" ]; then
  native=$SKARNEL_GUIDE_FROM
  for made in help/guide/guide-en.html help/guide/guide-de.html cli/skarnel-calc; do
    [ -e "$native/$made" ] || { echo "$native has no $made: build it first" >&2; exit 1; }
  done
  took "the guide, from $native" "$t0"
else
  native=${SKARNEL_ARM64_GUIDE_BUILD_DIR:-$root/build-arm64-guide}
  mkdir -p "$native"
  { cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
      -DSKARNEL_WITH_BENCHMARKS=OFF && cmake --build "$native" -j2 --target skarnel_guide skarnel-calc; } \
    >"$native/guide.log" 2>&1 || { tail -n 40 "$native/guide.log"; exit 1; }
  took "the guide, built natively" "$t0"
fi

t0=$SECONDS
mkdir -p "$build"
args=(-DSKARNEL_GUIDE_HTML_DIR="$native/help/guide" --toolchain "$root/cmake/aarch64-linux-gnu.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo
      -DBUILD_TESTING=ON -DSKARNEL_WITH_BENCHMARKS=OFF -DSKARNEL_WERROR="$(werror)"
      -DSKARNEL_GTEST_SOURCE_DIR=/usr/src/googletest -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST
      -DSKARNEL_ARM64_LIBRARY_ROOT= -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON)
if command -v ccache >/dev/null 2>&1; then args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root" -B "$build" "${args[@]}" >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
# The programs (window and command line), their manual pages and changelog (all that cpack installs), and
# the window's tests; the core's tests are scripts/test-arm64.sh's, which
# also runs the GMP oracle once GMP for arm64 is installed here.
targets=(skarnel skarnel-calc skarnel_docs skarnel_guide form_actions_tests window_tests monkey_tests accessibility_tests
         look_tests desktop_habits_tests main_window_tests)
cmake --build "$build" -j2 --target "${targets[@]}" >"$build/build.log" 2>&1 ||
  { tail -n 80 "$build/build.log"; exit 1; }
took "build of the program and its window tests for arm64" "$t0"
if command -v file >/dev/null; then echo "   skarnel: $(file -b "$build/qt/app/skarnel" | cut -d, -f1-2)"; fi

work=$(mktemp -d "${TMPDIR:-/tmp}/skarnel-arm64-program.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
passed=0
failed=0

# The window's tests on Qt's offscreen platform, through ctest, which starts
# them under qemu (the toolchain's emulator). The monkey test runs a shorter
# random session than on this machine: emulated, the full one takes too long.
t0=$SECONDS
window_tests='^(window_form_actions|window_(en|de)|window_(look|habits|menu)_(en|de)|window_accessibility|window_monkey)$'
if (cd "$build" && SKARNEL_MONKEY_ACTIONS=${SKARNEL_MONKEY_ACTIONS:-3000} \
      ctest -R "$window_tests" --output-on-failure -j2 --timeout 900) >"$work/window.log" 2>&1; then
  :
else
  status=1
fi
grep -E '^ *[0-9]+/[0-9]+ Test|tests passed|Total Test time' "$work/window.log" || cat "$work/window.log"
[ "$status" -eq 0 ] || tail -n 80 "$work/window.log"
n=$(sed -n 's/.* tests passed, \([0-9]*\) tests failed out of \([0-9]*\)$/\2 \1/p' "$work/window.log")
if [ -n "$n" ]; then
  read -r total bad <<<"$n"
  passed=$((passed + total - bad))
  failed=$((failed + bad))
else
  failed=$((failed + 1))
fi
took "window tests under $(basename "$qemu")" "$t0"

# The Debian package for arm64.
t0=$SECONDS
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$work/skarnel_${version}_arm64.deb
if cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 && [ -f "$deb" ]; then
  arch=$(dpkg-deb -f "$deb" Architecture)
  depends=$(dpkg-deb -f "$deb" Depends)
  dpkg-deb -x "$deb" "$work/unpacked"
  binary=$(file -b "$work/unpacked/usr/bin/skarnel" | cut -d, -f1-2)
  echo "   $(basename "$deb"): $(stat -c %s "$deb") bytes, Architecture: $arch, usr/bin/skarnel: $binary"
  echo "   Depends: $depends"
  guide=$work/unpacked/usr/share/help/C/skarnel
  if [ "$arch" = arm64 ] && [[ $binary == *aarch64* ]] && [[ $depends == *libqt6widgets6* ]] &&
     [ -s "$guide/guide-de.html" ] && [ -s "$guide/guide-en.html" ]; then
    passed=$((passed + 1))
  else
    echo "FAIL: the package is not an arm64 one with the Qt libraries it needs and the guide"
    failed=$((failed + 1))
    status=1
  fi
  # The packaged command line, emulated, prints the digits this machine's
  # build prints for the same models, in both unit systems.
  same=1
  for units in metric imperial; do
    model=(cells=7 current=20 capacity=1700 span=1400 chord=180 weight=1200 units=$units)
    if ! diff <("$qemu" -L /usr/aarch64-linux-gnu "$work/unpacked/usr/bin/skarnel-calc" "${model[@]}" 2>&1) \
              <("$native/cli/skarnel-calc" "${model[@]}" 2>&1); then
      same=0
    fi
  done
  if [ "$same" -eq 1 ]; then
    passed=$((passed + 1))
  else
    echo "FAIL: skarnel-calc for arm64 prints other figures than this machine's"
    failed=$((failed + 1))
    status=1
  fi
else
  cat "$work/cpack.log"
  echo "FAIL: cpack made no $(basename "$deb") (it made: $(cd "$work" && ls -- *.deb 2>/dev/null))"
  failed=$((failed + 1))
  status=1
fi
took "cpack -G DEB for arm64" "$t0"

took "test-arm64-program.sh" "$start"
echo "arm64 program: $passed passed, $failed failed"
exit $status
