#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of skarnel.exe against a bare window made the same way, under Wine
# on a virtual X server (no window manager, 24-bit screen), in a fresh prefix.
#   bash windows/bench/run-startup.sh [PAIRS]      (default 15 pairs)
# Builds the program and the two bench programs in
# ${SKARNEL_WINDOWS_PROGRAM_BUILD_DIR:-build-windows-program} first (the build
# must be configured, e.g. by scripts/build-windows.sh). Prints a Markdown
# table, the ratio of the medians, and the size of skarnel.exe.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${SKARNEL_WINDOWS_PROGRAM_BUILD_DIR:-$root/build-windows-program}
pairs=${1:-15}

cmake --build "$build" -j2 --target skarnel_windows skarnel_bare_window skarnel_startup_bench >/dev/null
program=$build/windows/skarnel.exe
bench=$build/windows/bench

work=$(mktemp -d "${TMPDIR:-/tmp}/skarnel-startup.XXXXXX")
xvfb_pid=
cleanup() {
  if [ -d "$work/prefix" ]; then WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1 || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(cat "$work/display")
export DISPLAY
wine wineboot --init >"$work/wineboot.log" 2>&1
# Both programs are copied next to each other into the prefix, so that both
# are read from the same disk the same way.
mkdir -p "$WINEPREFIX/drive_c/bench"
cp "$program" "$bench/bare_window.exe" "$bench/startup_bench.exe" "$WINEPREFIX/drive_c/bench/"

echo "Wine $(wine --version), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
wine 'C:\bench\startup_bench.exe' "$pairs" 'C:\bench\skarnel.exe' 'C:\bench\bare_window.exe' | tr -d '\r'

stripped=$work/skarnel-stripped.exe
x86_64-w64-mingw32-strip -o "$stripped" "$program"
echo
echo "skarnel.exe: $(stat -c %s "$program") bytes as built, $(stat -c %s "$stripped") bytes stripped"
