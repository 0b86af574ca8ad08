#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Static analysis of Skarnel's own code: clang-tidy with the
# checked-in .clang-tidy, and cppcheck. Both must be clean.
#
#   bash scripts/test-static-analysis.sh
#
# Configures build-tidy/ with clang++ and compile_commands.json (the whole
# project: window, app, tests, benchmarks and the fuzz targets), builds only
# the generated headers (Qt's uic/moc), then analyses every source file of
# calc/, ui/, cli/, qt/, windows/, web/, bench/, fuzz/ and tests/ in it. Generated sources in
# the build directory are not analysed. SKARNEL_TIDY_BUILD_DIR moves the
# build directory.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SKARNEL_TIDY_BUILD_DIR:-$root/build-tidy}
dirs='calc|ui|cli|qt|windows|web|bench|fuzz|tests'
jobs=2

mkdir -p "$build"
cmake -S "$root" -B "$build" -G "Unix Makefiles" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DSKARNEL_WITH_BENCHMARKS=ON \
  -DSKARNEL_FUZZ=ON >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
# Qt's generated sources (moc, uic) must exist for the sources to parse; the
# "/fast" targets of make run them without building what the targets link.
mapfile -t autogen < <(make -C "$build" help | sed -n 's/^\.\.\. \([A-Za-z0-9_]*_autogen\)$/\1\/fast/p')
if [ "${#autogen[@]}" -gt 0 ]; then
  make -C "$build" -j"$jobs" "${autogen[@]}" >"$build/autogen.log" 2>&1 ||
    { cat "$build/autogen.log"; exit 1; }
fi

# The project's own translation units, from the compilation database.
root_re=$(printf '%s' "$root" | sed 's/[].[^$*+?(){}|\\]/\\&/g')
mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
  grep -E "^$root_re/($dirs)/" | sort -u)
if [ "${#files[@]}" -eq 0 ]; then
  echo "static analysis: no source file found in $build/compile_commands.json" >&2
  exit 1
fi
echo "-- ${#files[@]} source files"

status=0
results=()
logs=$build/static-analysis
rm -rf "$logs"
mkdir -p "$logs"

# clang-tidy: one process per file, two at a time; headers of the project
# (not those generated into the build directory) are checked with them.
echo "-- clang-tidy $(clang-tidy --version | sed -n 's/.*LLVM version \([0-9.]*\).*/\1/p')"
export build logs root_re dirs
if printf '%s\0' "${files[@]}" | xargs -0 -P"$jobs" -n1 sh -c '
    log=$logs/$(printf "%s" "$1" | tr / _).tidy
    clang-tidy -p "$build" --quiet --header-filter="^$root_re/($dirs)/" "$1" >"$log" 2>&1 ||
      { echo "clang-tidy failed on $1" >>"$log"; exit 1; }' sh; then
  results+=("clang-tidy: clean")
else
  status=1
  results+=("clang-tidy: FINDINGS")
fi
# Only the findings, not the counts of suppressed warnings in system headers.
cat "$logs"/*.tidy | grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^$' || true

# cppcheck over the same files, with the flags of the compilation database.
# cppcheck 2.10 ignores --file-filter and -i with --project, so it gets a
# database of the project's own entries only. (It stops on a long double
# literal beyond the double range, "MathLib::toDoubleNumber: conversion
# failed"; the tests that need such literals are listed in the suppressions.)
echo "-- $(cppcheck --version)"
keep="^\"$root_re/($dirs)/" awk '
  /^[[]$/ || /^[]]$/ { next }
  BEGIN { keep = ENVIRON["keep"] }
  /^[{]$/ { entry = $0; kept = 0; next }
  /^[}],?$/ {
    if (kept) { printf "%s%s\n}", (n++ ? ",\n" : "[\n"), entry }
    next
  }
  { entry = entry "\n" $0
    if ($0 ~ /^ *"file": /) { f = $0; sub(/^ *"file": /, "", f); if (f ~ keep) kept = 1 } }
  END { print (n ? "\n]" : "[]") }
' "$build/compile_commands.json" | sed "s| -I$build/calc/generated||g" >"$logs/compile_commands.json"
# Files are named relative to the root, as the suppressions name them.
if cppcheck --project="$logs/compile_commands.json" --relative-paths="$root" \
    --enable=warning,performance,portability,style --std=c++20 \
    --library=qt --library=googletest \
    --suppressions-list="$root/scripts/cppcheck-suppressions.txt" \
    --inline-suppr --error-exitcode=1 -j"$jobs" --quiet \
    --template='{file}:{line}:{column}: {severity}: {message} [{id}]' 2>"$logs/cppcheck.txt"; then
  results+=("cppcheck: clean")
else
  status=1
  results+=("cppcheck: FINDINGS")
fi
cat "$logs/cppcheck.txt"

printf '%s\n' "${results[@]}"
passed=0
for line in "${results[@]}"; do [[ $line == *": clean" ]] && passed=$((passed + 1)); done
echo "static-analysis: $passed passed, $(( ${#results[@]} - passed )) failed"
exit $status
