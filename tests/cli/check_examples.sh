#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The examples of skarnel-calc that the README and the manual page show, run:
# each "$ skarnel-calc ..." line (a pipe into grep included) must print the
# lines that follow it there, up to the next "$ " line or the block's end.
#   check_examples.sh <skarnel-calc> <file>...
set -uo pipefail
program=$1
shift
status=0
for file in "$@"; do
  # The examples: indented by four blanks in Markdown, between .nf and .fi in
  # the manual page.
  case $file in
    *.md) lines=$(sed 's/^    //;t;s/.*//' "$file" | sed '/^\$ skarnel-calc/,/^$/!d') ;;
    *) lines=$(sed -n '/^\.nf$/,/^\.fi$/p' "$file" | grep -v '^\.[nf][fi]$') ;;
  esac
  command=""
  expected=""
  count=0
  check() {
    [ -n "$command" ] || return 0
    actual=$(cd "$(dirname "$program")" && PATH=.:$PATH LANG=C.UTF-8 bash -c "$command" 2>&1)
    if [ "$actual" != "$expected" ]; then
      echo "FAIL: $file: \$ $command"
      diff <(echo "$expected") <(echo "$actual") | sed 's/^/  /'
      status=1
    fi
    count=$((count + 1))
  }
  while IFS= read -r line; do
    if [[ $line == '$ '* ]]; then
      check
      command=${line#\$ }
      expected=""
    elif [ -n "$line" ] && [ -n "$command" ]; then
      expected+="${expected:+$'\n'}$line"
    fi
  done <<<"$lines"
  check
  [ "$count" -gt 0 ] || { echo "FAIL: $file shows no example of skarnel-calc"; status=1; }
  echo "$file: $count examples"
done
exit $status
