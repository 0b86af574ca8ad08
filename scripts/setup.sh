#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# One entry point for a fresh Debian 12 machine:
#   bash scripts/setup.sh run    install what is missing, build, start Skarnel
#   bash scripts/setup.sh test   install what is missing, build, run every test
set -euo pipefail

mode=${1:-run}
case "$mode" in
  run | test) ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SKARNEL_BUILD_DIR:-$root/build}

packages=(build-essential cmake qt6-base-dev qt6-qpa-plugins fonts-liberation2 qt6-translations-l10n librsvg2-bin
          libmd4c-dev libmd4c-html0-dev)
# The further suites' toolchains (cross compilers, Wine, emscripten,
# Chromium, clang): large, and needed only after the build and CTest.
later=()
if [ "$mode" = test ]; then
  packages+=(libgtest-dev libbenchmark-dev xvfb xauth)
  # Extra checks bring their own tools.
  for list in "$root"/scripts/packages-*.txt; do
    [ -e "$list" ] || continue
    case $(basename "$list") in
      packages-cross.txt | packages-robustness.txt | packages-web*.txt | packages-windows.txt)
        mapfile -t -O "${#later[@]}" later < <(grep -v '^#' "$list" | grep .) ;;
      *) mapfile -t -O "${#packages[@]}" packages < <(grep -v '^#' "$list" | grep .) ;;
    esac
  done
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
updated=false
# Installs those of the named packages that are missing.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ "${#missing[@]}" -gt 0 ] || return 0
  if [ "$updated" = false ]; then
    $sudo apt-get -o DPkg::Lock::Timeout=900 update
    updated=true
  fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
}
install_missing "${packages[@]}"
# On a new machine the later packages download and unpack while the project
# builds; the further suites wait for them.
later_pid=""
later_log=""
if [ "${#later[@]}" -gt 0 ]; then
  later_log=$(mktemp "${TMPDIR:-/tmp}/skarnel-later-packages.XXXXXX")
  install_missing "${later[@]}" >"$later_log" 2>&1 &
  later_pid=$!
fi

# One build tree for both modes. "test" switches the tests and benchmarks on;
# "run" configures a tree only when there is none yet and otherwise keeps the
# options it finds, so that neither mode undoes the other: after "test", "run"
# rebuilds nothing, and after "run", "test" builds only the tests and
# benchmarks. The options that change how everything compiles (build type,
# warnings as errors) are the same for both, so switching never recompiles the
# program itself.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKARNEL_WERROR=$werror)
if [ "$mode" = test ]; then
  cmake -S "$root" -B "$build" "${options[@]}" -DBUILD_TESTING=ON -DSKARNEL_WITH_BENCHMARKS=ON
elif [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" "${options[@]}" -DBUILD_TESTING=OFF -DSKARNEL_WITH_BENCHMARKS=OFF
elif [ ! -f "$build/Makefile" ] && [ ! -f "$build/build.ninja" ]; then
  # A configuration that stopped half-way (a package was missing): finish it
  # with the options it has.
  cmake -S "$root" -B "$build"
fi
cmake --build "$build" -j2

case "$mode" in
  run)
    exec "$build/qt/app/skarnel"
    ;;
  test)
    # Each suite's time and the whole run's, so that the budget shows where
    # it goes.
    took() { printf '== %s: %d s\n' "$1" "$((SECONDS - $2))"; }
    took "installs, configuration and build" 0
    if [ -n "$later_pid" ]; then
      t0=$SECONDS
      if ! wait "$later_pid"; then
        cat "$later_log"
        echo "the further suites' packages could not be installed" >&2
        exit 1
      fi
      rm -f "$later_log"
      took "waiting for the further suites' packages, installed beside the build" "$t0"
    fi
    # Further suites (other builds of the same sources) live beside this file.
    # The cross builds take the guide and this machine's digest program from
    # this tree rather than build them once more. The guide's site is made
    # here, before the suites start, so that no two of them build in this
    # tree at once.
    cmake --build "$build" -j2 --target skarnel_guide skarnel_guide_site >/dev/null
    export SKARNEL_GUIDE_FROM=$build SKARNEL_HOST_DIGEST=$build/tests/ui/results_digest
    # Two lanes at once. The suites that mostly wait (for Wine's windows and
    # Xvfb, for the browser, for the window tests' events) run beside those
    # that keep both cores busy compiling, analysing and emulating, at a lower
    # priority. A suite belongs to one lane with every suite it shares a build
    # tree with (the Windows program's tree: its tests, installer and
    # benchmarks). Each suite's output is printed whole when it ends, under a
    # lock.
    logs=$(mktemp -d "${TMPDIR:-/tmp}/skarnel-suites.XXXXXX")
    run_suite() {
      local name=$1 t0=$SECONDS rc=0
      shift
      echo "-- $name started at $((SECONDS)) s"
      "$@" >"$logs/$name.log" 2>&1 || rc=$?
      {
        echo "== $name"
        cat "$logs/$name.log"
        [ "$rc" -eq 0 ] || echo "== $name FAILED (exit $rc)"
        took "$name" "$t0"
      } | flock "$logs/.print" cat
      return "$rc"
    }
    # $1: the lane's niceness, then its suites.
    run_lane() {
      local rc=0 suite niceness=$1
      shift
      for suite in "$@"; do
        if [ "$suite" = ctest ]; then
          run_suite ctest nice -n "$niceness" bash -c 'cd "$1" && ctest --output-on-failure -j2' ctest "$build" || rc=1
        else
          run_suite "$(basename "$suite")" nice -n "$niceness" bash "$suite" || rc=1
        fi
      done
      return "$rc"
    }
    waiting=(ctest)
    busy=()
    for suite in "$root"/scripts/test-*.sh; do
      [ -e "$suite" ] || continue
      case $(basename "$suite") in
        test-windows*.sh | test-bench-programs.sh | test-web.sh) waiting+=("$suite") ;;
        *) busy+=("$suite") ;;
      esac
    done
    # The busy lane yields the cores whenever the waiting one needs them, so
    # that a window, the browser or an event is never late for lack of them.
    run_lane 0 "${waiting[@]}" &
    waiting_lane=$!
    status=0
    run_lane 10 "${busy[@]}" || status=1
    wait "$waiting_lane" || status=1
    rm -rf "$logs"
    took "the whole test command" 0
    exit $status
    ;;
esac
