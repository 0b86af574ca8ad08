#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's command line as a user meets it, with no display at all:
# --help and --version alone answer on standard output with status 0; a wrong
# word, or any word beside them, gets one line on standard error and status 2;
# Qt's options still start the window (here on the offscreen platform, stopped
# again after a moment).
#   command_line.sh <program> <project-version>
set -uo pipefail
program=$1
version=$2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

run() {  # words...: sets out, err, status
  local tmp
  tmp=$(mktemp -d)
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$tmp/out" 2>"$tmp/err"
  status=$?
  out=$(cat "$tmp/out") err=$(cat "$tmp/err")
  rm -rf "$tmp"
}

run --version
[ $status -eq 0 ] && [ -z "$err" ] || fail "--version: status $status, stderr: $err"
[ "$(head -n 1 <<<"$out")" = "skarnel $version" ] || fail "--version says: $(head -n 1 <<<"$out")"
echo "ok   --version: $(head -n 1 <<<"$out")"

run --help
[ $status -eq 0 ] && [ -z "$err" ] || fail "--help: status $status, stderr: $err"
grep -qx 'Usage: skarnel \[QT-OPTION\]\.\.\.' <<<"$(head -n 1 <<<"$out")" || fail "--help has no usage line"
echo "ok   --help: $(grep -c . <<<"$out") lines"

# -h, --help and --version answer alone; with anything beside them they are
# refused like any other wrong word.
for words in "--colour" "-v" "extra" "-platform" "-platform offscreen --bogus" \
    "--help extra" "--version --bogus" "-h --version" "-platform offscreen --help"; do
  # shellcheck disable=SC2086 # the words are meant to split
  run $words
  lines=$(grep -c . <<<"$err")
  if [ $status -ne 2 ] || [ "$lines" -ne 1 ] || [ -n "$out" ] || [[ $err != skarnel:* ]]; then
    fail "'$words': status $status, $lines line(s) on stderr: $err"
  else
    echo "ok   $words: $err"
  fi
done

# Qt's options reach Qt: the window starts on the platform named.
log=$(mktemp)
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" -platform offscreen -style fusion -reverse >"$log" 2>&1 &
pid=$!
sleep 2
if kill -0 "$pid" 2>/dev/null; then
  echo "ok   -platform offscreen -style fusion -reverse: the window runs"
  kill "$pid"
else
  fail "-platform offscreen -style fusion -reverse: the program ended: $(cat "$log")"
fi
wait "$pid" 2>/dev/null
rm -f "$log"
exit $failed
