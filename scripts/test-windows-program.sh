#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# skarnel.exe, the native Windows program, used as a person would: under
# Wine on a virtual X display (Xvfb), a driver program of the suite starts it,
# clicks, types and reads its window (tests/windows). Runs of the
# driver at 96 dpi: the window (calculations under both decimal separators,
# layout, keyboard, screen pixels), then the menu, languages and units, the
# stored choices, the guide at F1 and a start that fails (also for an English
# user), then the monkey test; at 144 dpi the layout, what the fields show of
# their results, the colour they show them on, the fit of every caption and
# the About box's text again.
#
#   bash scripts/test-windows-program.sh
#
# Builds into build-windows-program/ (SKARNEL_WINDOWS_PROGRAM_BUILD_DIR). The
# screenshots stay in its tests/windows/shots/. Wine runs in a private prefix
# in a temporary folder; the Wine server of that prefix, the X server and the
# prefix are gone at the end. SKARNEL_MONKEY_SEED repeats a monkey run,
# SKARNEL_MONKEY_ACTIONS sets its length (default 1500).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SKARNEL_WINDOWS_PROGRAM_BUILD_DIR:-$root/build-windows-program}
# shellcheck source=scripts/cross-common.sh
source "$root/scripts/cross-common.sh"

need_tools x86_64-w64-mingw32-g++-posix wine wineserver Xvfb import convert timeout
start=$SECONDS

t0=$SECONDS
mkdir -p "$build"
SKARNEL_WINDOWS_PROGRAM_BUILD_DIR=$build bash "$root/scripts/build-windows.sh" skarnel_windows skarnel_windows_faulty skarnel_windows_driver \
  >"$build/build-windows.log" 2>&1 || { tail -n 80 "$build/build-windows.log"; exit 1; }
program=$build/windows/skarnel.exe
driver=$build/tests/windows/skarnel_windows_driver.exe
took "build of skarnel.exe and its driver" "$t0"

shots=$build/tests/windows/shots
rm -rf "$shots"
mkdir -p "$shots"
work=$(mktemp -d "${TMPDIR:-/tmp}/skarnel-windows-program.XXXXXX")
wine_with_retry "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko: the program needs neither, and Wine would ask.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
xvfb_pid=""
server_pid=""
cleanup() {
  # The Wine server of this prefix ends the programs it still holds.
  wineserver -k >/dev/null 2>&1 || true
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

t0=$SECONDS
# Large enough for the window at 144 dpi; 24 bits, so colours are exact.
Xvfb -displayfd 3 -noreset -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=:$(cat "$work/display")
export DISPLAY
# A German user's Wine, as the window is designed: Wine takes the user's
# language from LC_ALL (C would count as English there). The suite starts
# the program under other languages itself.
user=(env LC_ALL=de_DE.UTF-8)
"${user[@]}" wine wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; exit 1; }
took "Xvfb $DISPLAY and Wine $(wine --version 2>/dev/null) prefix" "$t0"

# Answers the driver's requests for screenshots: NAME.request holds the
# rectangle "x y width height" of the screen; the picture becomes NAME.png
# (to look at) and NAME.ppm (for the driver to read), then NAME.done.
serve_shots() {
  local request name x y w h
  while :; do
    for request in "$shots"/*.request; do
      [ -e "$request" ] || continue
      name=${request%.request}
      read -r x y w h <"$request"
      rm -f "$request"
      import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$name.png" &&
        convert "$name.png" -depth 8 "$name.ppm" || echo "screenshot $name failed" >&2
      touch "$name.done"
    done
    sleep 0.05
  done
}
serve_shots &
server_pid=$!

status=0
passed=0
failed=0
# One run of the driver; its log stays in the shots folder.
run_driver() {
  local label=$1 ok=true
  shift
  local t=$SECONDS
  timeout --kill-after=10 450 "${user[@]}" wine "$driver" --program="$program" --shots="$shots" "$@" \
    >"$shots/$label.log" 2>&1 || ok=false
  grep -a '^\(monkey\|window at\|colours\|long result\|error box\|fields\|fit\|english imperial ([,.])\):' "$shots/$label.log" | tr -d '\r' || true
  count_gtest "$shots/$label.log" "$ok" || status=1
  took "$label" "$t"
}

choices='Choices.*:Guide.*:Start.*:Fit.*'
run_driver driver-96dpi --dpi=96 --gtest_filter="-Monkey.*:$choices"
run_driver choices-96dpi --dpi=96 --gtest_filter="$choices"
# An English user: the window opens in English until German is chosen.
user=(env LC_ALL=en_GB.UTF-8)
run_driver english-user --dpi=96 --user-language=en --gtest_filter=Choices.FollowTheUsersLanguageUntilChosen
user=(env LC_ALL=de_DE.UTF-8)
seed=${SKARNEL_MONKEY_SEED:-$(( $(date +%s) % 1000000 ))}
run_driver monkey --dpi=96 --gtest_filter=Monkey.* --seed="$seed" --monkey-actions="${SKARNEL_MONKEY_ACTIONS:-1500}"

t0=$SECONDS
"${user[@]}" wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
took "LogPixels 144" "$t0"
run_driver driver-144dpi --dpi=144 --gtest_filter=Layout.*:Fields.*:Fit.*:Pixels.ResultFieldsOnTheInfoColour

echo "-- screenshots: $shots"
took "test-windows-program.sh" "$start"
echo "windows-program: $passed passed, $failed failed"
exit $status
