#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the conversions, the calculation run and the extended arithmetic
# (against the x87 unit) with libFuzzer.
#
#   bash scripts/test-fuzz.sh [SECONDS]
#
# Builds the targets of fuzz/ with clang (coverage, ASan, UBSan) into
# build-fuzz/ and runs each for SECONDS (default 20, or SKARNEL_FUZZ_SECONDS),
# starting from the seeds in fuzz/corpus/ and from what earlier runs in the
# same build directory found. A broken property or a sanitizer report stops
# the target; the input is kept as build-fuzz/artifacts/<target>-crash-*.
# Replay one: build-fuzz/fuzz/fuzz_<target> <file>.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SKARNEL_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-${SKARNEL_FUZZ_SECONDS:-20}}
targets=(str_to_float float_to_str calculation extended)

mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSKARNEL_FUZZ=ON -DSKARNEL_WITH_GUI=OFF -DBUILD_TESTING=OFF -DSKARNEL_WITH_BENCHMARKS=OFF \
  -DSKARNEL_WERROR="${SKARNEL_WERROR:-OFF}" >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1:strict_init_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
summary=()
for t in "${targets[@]}"; do
  corpus=$build/corpus/$t
  log=$build/logs/$t.log
  mkdir -p "$corpus" "$build/artifacts" "$build/logs"
  dict=()
  [ "$t" = float_to_str ] || [ "$t" = extended ] || dict=(-dict="$root/fuzz/numbers.dict")
  echo "-- fuzz_$t for ${seconds} s"
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "${dict[@]}" -artifact_prefix="$build/artifacts/$t-" \
      "$corpus" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
    result=passed
  else
    result=FAILED
    status=1
    # The report: the broken property or the sanitizer's, and the input kept.
    grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse|INITED)' "$log" | tail -n 60
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  seed=$(sed -n 's/^INFO: Seed: *//p' "$log")
  summary+=("fuzz_$t: ${runs:-?} executions in ${seconds} s, seed ${seed:-?}, corpus $(find "$corpus" -type f | wc -l) files: $result")
done

printf '%s\n' "${summary[@]}"
passed=0
for line in "${summary[@]}"; do [[ $line == *": passed" ]] && passed=$((passed + 1)); done
echo "fuzz: $passed passed, $(( ${#targets[@]} - passed )) failed"
exit $status
