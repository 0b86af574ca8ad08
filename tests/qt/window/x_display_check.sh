#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on a virtual X server of its own, on Qt's xcb platform.
# Skipped (77) with the reason where Xvfb is missing, except under CI=true.
set -uo pipefail
for tool in xvfb-run xauth Xvfb; do
  if ! command -v "$tool" >/dev/null; then
    if [ "${CI:-}" = true ]; then
      echo "FAIL: $tool missing (Debian: xvfb xauth), the tests on X cannot run"
      exit 1
    fi
    echo "skipped: $tool missing (Debian: xvfb xauth), the tests on X did not run"
    exit 77
  fi
done
exec env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "$@"
