#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# wine, started again when Wine itself could not start the program
# ("ShellExecuteEx failed: Internal error", now and then in a fresh prefix):
# the program never ran, so nothing was read or written. Any other failure is
# the program's and is passed on as it is. Put on PATH as "wine" by
# wine_with_retry (scripts/cross-common.sh), which sets SKARNEL_REAL_WINE.
set -uo pipefail
real=${SKARNEL_REAL_WINE:?}
err=$(mktemp "${TMPDIR:-/tmp}/wine-err.XXXXXX")
trap 'rm -f "$err"' EXIT
for attempt in 1 2 3; do
  "$real" "$@" 2>"$err"
  status=$?
  cat "$err" >&2
  if [ "$status" -ne 0 ] && grep -q 'ShellExecuteEx failed: Internal error' "$err" && [ "$attempt" -lt 3 ]; then
    echo "wine-retry: Wine could not start $1 (attempt $attempt); starting it again" >&2
    sleep 2
    continue
  fi
  exit "$status"
done
