#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The usage is written in three places, and they say the same: the first lines
# of `skarnel --help` ("Usage: " and the lines aligned under it), the manual
# page's SYNOPSIS as man renders it, and the command block under the README's
# "Command line". All three also describe the window alike.
#   check_usage.sh <program> <manual-page> <README.md>
set -uo pipefail
program=$1
page=$2
readme=$3
status=0
fail() { echo "FAIL: $*"; status=1; }

command -v man >/dev/null || { echo "FAIL: man is missing (see scripts/packages-release.txt)"; exit 1; }

# Up to the first empty line, without "Usage: " and the indent under it.
help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help | sed '/^$/q' | grep . |
  sed -E 's/^(Usage: |       )//')
# From SYNOPSIS to the next section heading, without the indent.
synopsis=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null |
  sed -n '/^SYNOPSIS$/,/^[A-Z]/{/^[A-Z]/d;p}' | grep . | sed -E 's/^ +//')
# The indented lines right after the heading "Command line".
readme_usage=$(awk '/^#+ Command line$/ {on = 1; next}
  on && /^    / {sub(/^    /, ""); print; seen = 1; next}
  on && seen && !/^ *$/ {exit}' "$readme")

[ -n "$help" ] || fail "--help shows no usage"
[ -n "$synopsis" ] || fail "the manual page has no SYNOPSIS"
[ -n "$readme_usage" ] || fail "the README shows no usage under \"Command line\""
[ "$synopsis" = "$help" ] || fail "the manual page's SYNOPSIS differs from --help:
$(diff <(echo "$help") <(echo "$synopsis"))"
[ "$readme_usage" = "$help" ] || fail "the README's usage differs from --help:
$(diff <(echo "$help") <(echo "$readme_usage"))"

# What the window offers, which all three tell alike (in prose, so across line
# breaks): its two languages, its two unit systems and the guide at F1.
whole_help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help | tr -s ' \n' '  ')
whole_page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | tr -s ' \n' '  ')
whole_readme=$(tr -s ' \n' '  ' <"$readme")
for place in help page readme; do
  text_var=whole_$place
  for phrase in "German or English" "metric or imperial" "guide at F1"; do
    grep -qF "$phrase" <<<"${!text_var}" || fail "the $place does not say \"$phrase\""
  done
  grep -qiE "captions are German|German captions" <<<"${!text_var}" && fail "the $place still says the captions are German"
done

[ $status -eq 0 ] && echo "one usage in --help, the manual page and the README:" && echo "$help" &&
  echo "all three: German or English, metric or imperial, a guide at F1"
exit $status
