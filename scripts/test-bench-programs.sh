#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds, without running them, the benchmark programs that no other suite
# builds, so that none can stop compiling unnoticed: the Windows start-up
# benchmark with its anchors and its marked build of skarnel.exe (in the
# Windows program's build, build-windows-program/ or
# SKARNEL_WINDOWS_PROGRAM_BUILD_DIR, which test-windows-program.sh shares), and
# the page's start-up benchmark script (compiled only). calc_bench and the Qt
# start-up probes are built with the CTest build of scripts/setup.sh test.
#
#   bash scripts/test-bench-programs.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SKARNEL_WINDOWS_PROGRAM_BUILD_DIR:-$root/build-windows-program}
# shellcheck source=scripts/cross-common.sh
source "$root/scripts/cross-common.sh"

need_tools x86_64-w64-mingw32-g++-posix python3
start=$SECONDS
status=0

mkdir -p "$build"
if SKARNEL_WINDOWS_PROGRAM_BUILD_DIR=$build bash "$root/scripts/build-windows.sh" skarnel_windows_bench_programs \
  >"$build/build-windows-bench.log" 2>&1; then
  echo "ok: Windows start-up benchmark programs build"
else
  tail -n 80 "$build/build-windows-bench.log"
  echo "FAILED: Windows start-up benchmark programs"
  status=1
fi

if python3 -c 'import sys; compile(open(sys.argv[1]).read(), sys.argv[1], "exec")' "$root/web/bench/startup_bench.py"; then
  echo "ok: page start-up benchmark compiles"
else
  echo "FAILED: page start-up benchmark"
  status=1
fi

took "test-bench-programs.sh" "$start"
exit $status
