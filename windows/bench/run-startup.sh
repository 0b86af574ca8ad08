#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of skarnel.exe against its anchor, the same 90 controls made plainly
# (plain_controls.exe), and against a bare window made the same way, under
# Wine on a virtual X server (no window manager, 24-bit screen), in a fresh
# prefix; then where skarnel.exe's start-up goes, from the timed marks of
# marked_startup.exe (medians of MARKRUNS runs of each mode).
#   bash windows/bench/run-startup.sh [ROUNDS [MARKRUNS]]   (default 15 and 9)
# Builds the program and the bench programs in
# ${SKARNEL_WINDOWS_PROGRAM_BUILD_DIR:-build-windows-program} first (the build
# must be configured, e.g. by scripts/build-windows.sh). All programs are run
# stripped, as shipped. Prints a Markdown table, the ratios of the medians,
# the marks and the size of skarnel.exe.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${SKARNEL_WINDOWS_PROGRAM_BUILD_DIR:-$root/build-windows-program}
rounds=${1:-15}
markruns=${2:-9}

cmake --build "$build" -j2 --target skarnel_windows skarnel_windows_bench_programs >/dev/null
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
# The programs are copied next to each other into the prefix, stripped as
# shipped, so that all are read from the same disk the same way.
mkdir -p "$WINEPREFIX/drive_c/bench"
for exe in "$program" "$bench/plain_controls.exe" "$bench/bare_window.exe" "$bench/marked_startup.exe" \
  "$bench/startup_bench.exe"; do
  x86_64-w64-mingw32-strip -o "$WINEPREFIX/drive_c/bench/$(basename "$exe")" "$exe"
done

echo "Wine $(wine --version), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
wine 'C:\bench\startup_bench.exe' "$rounds" 'C:\bench\skarnel.exe' 'C:\bench\plain_controls.exe' \
  'C:\bench\bare_window.exe' | tr -d '\r'

# The marks: each mode run in turn, medians per mark.
for _ in $(seq 1 "$markruns"); do
  for mode in program parts; do
    wine 'C:\bench\marked_startup.exe' "$mode" "C:\\bench\\marks-$mode.txt" >/dev/null 2>&1
  done
done
echo
echo "Timed marks of marked_startup.exe, medians of $markruns runs"
for mode in program parts; do
  python3 - "$WINEPREFIX/drive_c/bench/marks-$mode.txt" "$mode" <<'PY'
import statistics, sys
marks = {}
for line in open(sys.argv[1]):
    name, ms = line.rstrip().rsplit(" ", 1)
    marks.setdefault(name, []).append(float(ms))
print()
print("| %s | median ms | min ms |" % ("step, ms since the process was created" if sys.argv[2] == "program"
                                         else "part of making the controls, ms summed"))
print("|---|---:|---:|")
for name, values in marks.items():
    print("| %s | %.1f | %.1f |" % (name, statistics.median(values), min(values)))
PY
done

stripped=$work/skarnel-stripped.exe
x86_64-w64-mingw32-strip -o "$stripped" "$program"
echo
echo "skarnel.exe: $(stat -c %s "$program") bytes as built, $(stat -c %s "$stripped") bytes stripped"
