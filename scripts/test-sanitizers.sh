#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole test suite once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
#
#   bash scripts/test-sanitizers.sh
#
# Configures build-asan/ (SKARNEL_ASAN_BUILD_DIR moves it) with the system's
# C++ compiler (CXX chooses another on a fresh build directory), builds the
# whole project with its tests, benchmarks off, and runs ctest. Any report
# fails: the sanitizers stop at the first error, and LeakSanitizer checks
# every test process at exit.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SKARNEL_ASAN_BUILD_DIR:-$root/build-asan}
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"

# The same options for the test runs and for the runs at build time (test
# discovery executes the test programs).
# - ASan: also uses of stack memory after return and initialisation order
#   across files; leak checking is on (the default on Linux), stated here.
# - LSan: the suppressions name only system libraries that keep one-time
#   allocations to the end of the process (see the file); print_suppressions
#   keeps the logs short.
# - UBSan: a stack trace with each report; -fno-sanitize-recover=all already
#   makes every report fatal.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:detect_odr_violation=2
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

mkdir -p "$build"
# Debug keeps the frames for the reports; -O1 keeps the run quick.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags -O1" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags" \
  -DBUILD_TESTING=ON -DSKARNEL_WITH_BENCHMARKS=OFF -DSKARNEL_WERROR=OFF \
  >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j2 >"$build/build.log" 2>&1 || { tail -n 80 "$build/build.log"; exit 1; }
echo "-- built with $(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt"): $flags"

cd "$build"
ctest --output-on-failure -j2
