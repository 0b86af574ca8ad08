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
if [ "$mode" = test ]; then
  packages+=(libgtest-dev libbenchmark-dev xvfb xauth)
  # Extra checks bring their own tools.
  for list in "$root"/scripts/packages-*.txt; do
    [ -e "$list" ] && mapfile -t -O "${#packages[@]}" packages < <(grep -v '^#' "$list" | grep .)
  done
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get -o DPkg::Lock::Timeout=900 update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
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
    status=0
    # Each suite's time and the whole run's, so that the budget shows where
    # it goes.
    took() { printf '== %s: %d s\n' "$1" "$((SECONDS - $2))"; }
    took "installs, configuration and build" 0
    t0=$SECONDS
    (cd "$build" && ctest --output-on-failure -j2) || status=1
    took ctest "$t0"
    # Further suites (other builds of the same sources) live beside this file.
    # The cross builds take the guide from this tree rather than build the
    # window once more for its pictures.
    export SKARNEL_GUIDE_FROM=$build
    for suite in "$root"/scripts/test-*.sh; do
      [ -e "$suite" ] || continue
      echo "== $(basename "$suite")"
      t0=$SECONDS
      bash "$suite" || status=1
      took "$(basename "$suite")" "$t0"
    done
    took "the whole test command" 0
    exit $status
    ;;
esac
