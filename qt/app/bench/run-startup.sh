#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of Skarnel against a bare Qt window, under a virtual X server.
#   bash qt/app/bench/run-startup.sh [PAIRS]      (default 40 pairs)
# Builds the probes in ${SKARNEL_BUILD_DIR:-build} first.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${SKARNEL_BUILD_DIR:-$root/build}
pairs=${1:-40}

cmake --build "$build" -j2 --target skarnel_startup_probe bare_startup_probe startup_bench
bench=$build/qt/app/bench
# No window manager, 24-bit colour: the same server for both windows.
xvfb-run -a -s "-noreset -screen 0 1280x1024x24 -nolisten tcp" \
  "$bench/startup_bench" "$pairs" "$bench/skarnel_startup_probe" "$bench/bare_startup_probe"
