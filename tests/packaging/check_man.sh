#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page: groff has nothing to warn about, it names the version being
# built and every option the program answers to, and it renders in a terminal.
#   check_man.sh <manual-page> <program> <project-version>
set -uo pipefail
page=$1
program=$2
version=$3
status=0
fail() { echo "FAIL: $*"; status=1; }

command -v man >/dev/null || { echo "FAIL: man is missing (see scripts/packages-release.txt)"; exit 1; }

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "groff warns:
$warnings"
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
[ -n "$text" ] || fail "the page renders empty"

grep -q "^\.TH SKARNEL 1 \"[0-9-]*\" \"skarnel $version\"" "$page" || fail "the title line does not name skarnel $version"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "INPUTS AND RESULTS" "EXIT STATUS" ENVIRONMENT FILES EXAMPLE; do
  grep -q "^$section\$" <<<"$text" || fail "no section $section"
done
# Every option the help names is in the page: no hidden options either way.
help=$(env -u DISPLAY "$program" --help)
for option in $(grep -oE '(^| )--?[a-z][a-z-]*' <<<"$help" | tr -d ' ' | sort -u); do
  grep -qe "$option" <<<"$text" || fail "the page does not name $option"
done
[ $status -eq 0 ] && echo "manual page OK: $(wc -l <<<"$text") lines, no groff warnings"
exit $status
