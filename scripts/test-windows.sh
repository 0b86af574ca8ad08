#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Skarnel's calculation core on Windows, as far as this machine can go: the
# core and its tests (those that need no GMP) built with MinGW-w64 for 64-bit
# Windows and run under Wine, headless; then the random cases of
# results_digest, which must give byte-identical results on Windows and
# on this machine.
#
#   bash scripts/test-windows.sh
#
# Builds into build-windows/ (SKARNEL_WINDOWS_BUILD_DIR) and, for this
# machine's digest, build-cross-host/ (SKARNEL_CROSS_HOST_BUILD_DIR). Wine runs
# in a private prefix in a temporary folder, which is removed at the end with
# the Wine server of that prefix. SKARNEL_DIGEST_CASES sets the number of
# random cases of each kind (default 1000000).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SKARNEL_WINDOWS_BUILD_DIR:-$root/build-windows}
host_build=${SKARNEL_CROSS_HOST_BUILD_DIR:-$root/build-cross-host}
digest_cases=${SKARNEL_DIGEST_CASES:-1000000}
# shellcheck source=scripts/cross-common.sh
source "$root/scripts/cross-common.sh"

need_tools x86_64-w64-mingw32-g++-posix wine wineserver
start=$SECONDS

t0=$SECONDS
build_core "$build" "$root/cmake/x86_64-w64-mingw32.cmake"
took "build for Windows x86-64 (MinGW-w64 $(x86_64-w64-mingw32-g++-posix -dumpfullversion))" "$t0"
t0=$SECONDS
host_digest_program "$host_build"
took "build of the digest for this machine" "$t0"

work=$(mktemp -d "${TMPDIR:-/tmp}/skarnel-windows.XXXXXX")
wine_with_retry "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko: console programs need neither, and Wine would ask.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
  # Ends the one Wine server of this prefix (and the programs it still holds).
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

t0=$SECONDS
wine wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; exit 1; }
took "Wine $(wine --version 2>/dev/null) prefix" "$t0"

status=0
run_core_suite windows-x86-64 "$build" "$build/tests/ui/results_digest.exe" wine || status=1

took "test-windows.sh" "$start"
echo "windows: $passed passed, $failed failed"
exit $status
