#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where no display can be opened, the program says so in one line on
# standard error and exits with status 1: no abort, no core dump.
set -uo pipefail
program=$1
failed=0

check() {  # name, expected text in the line, env arguments...
  local name=$1 expect=$2
  shift 2
  local err status lines
  err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" 2>&1 >/dev/null)
  status=$?
  lines=$(printf '%s\n' "$err" | grep -c .)
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -qF -- "$expect" <<<"$err"; then
    echo "FAIL $name: status $status, $lines line(s) on stderr:"
    printf '%s\n' "$err" | sed 's/^/  | /'
    failed=1
  else
    echo "ok   $name: $err"
  fi
}

check "DISPLAY not set" "DISPLAY is not set" -u DISPLAY
check "display that does not answer" 'cannot open the display ":97"' DISPLAY=:97
exit $failed
