# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the suites that build Skarnel's calculation core for another
# processor or system (test-arm64.sh, test-windows.sh); sourced, not run.
# Expects $root (the source tree).

# Prints "<label>: N s" for the time since the given start (seconds from $SECONDS).
took() {
  echo "-- $1: $(( SECONDS - $2 )) s"
}

# Fails with one clear line when a tool the suite needs is missing; the
# package lists of scripts/setup.sh install them.
need_tools() {
  local missing=()
  for t in "$@"; do command -v "$t" >/dev/null 2>&1 || missing+=("$t"); done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "missing: ${missing[*]} (bash scripts/setup.sh test installs scripts/packages-cross.txt)" >&2
    return 1
  fi
}

# Warnings are errors in CI, as in the main build of scripts/setup.sh.
werror() {
  if [ -n "${SKARNEL_WERROR:-}" ]; then echo "$SKARNEL_WERROR"
  elif [ "${CI:-}" = true ]; then echo ON
  else echo OFF
  fi
}

# Configures and builds the core and its tests, without the window, into
# $1 with the toolchain file $2 (empty: this machine); $3 and on: only these
# targets. Logs stay in $1.
build_core() {
  local build=$1 toolchain=${2:-}
  local targets=("${@:3}")
  local args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DSKARNEL_WITH_GUI=OFF
              -DSKARNEL_WITH_BENCHMARKS=OFF -DSKARNEL_WERROR="$(werror)")
  if [ -n "$toolchain" ]; then
    # No GoogleTest library exists for the target: build it from Debian's
    # sources. Tests are listed when ctest runs, not by running them at build time.
    args+=(--toolchain "$toolchain" -DSKARNEL_GTEST_SOURCE_DIR=/usr/src/googletest
           -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST)
  fi
  if command -v ccache >/dev/null 2>&1; then args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  mkdir -p "$build"
  cmake -S "$root" -B "$build" "${args[@]}" >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; return 1; }
  local only=()
  [ "${#targets[@]}" -eq 0 ] || only=(--target "${targets[@]}")
  cmake --build "$build" -j2 "${only[@]}" >"$build/build.log" 2>&1 ||
    { tail -n 80 "$build/build.log"; return 1; }
}

# The GoogleTest programs of the core in a build (calc_tests,
# calc_tests_portable, x87_oracle_tests ...; .exe on Windows) and the run of
# the calculation on the window's form (form_run_tests, of the shared layer);
# the window's tests are Qt Test programs, run by ctest.
test_programs() {
  local dirs=()
  for d in calc x87; do [ -d "$1/tests/$d" ] && dirs+=("$1/tests/$d"); done
  {
    find "${dirs[@]}" -maxdepth 1 -type f -perm -u+x \
      \( -name '*_tests' -o -name '*_tests_*[a-z]' -o -name '*_tests.exe' -o -name '*_tests_*.exe' \)
    [ ! -d "$1/tests/ui" ] || find "$1/tests/ui" -maxdepth 1 -type f -perm -u+x -name 'form_run_tests*'
  } | sort
}

# This machine's digest program: the test command's own build has made it
# (SKARNEL_HOST_DIGEST), else it is built into $1. Sets host_digest.
host_digest_program() {
  if [ -n "${SKARNEL_HOST_DIGEST:-}" ] && [ -x "$SKARNEL_HOST_DIGEST" ]; then
    host_digest=$SKARNEL_HOST_DIGEST
  else
    build_core "$1" "" results_digest || return 1
    host_digest=$1/tests/ui/results_digest
  fi
}

# Wine 8 now and then fails to start a program in a fresh prefix with
# "ShellExecuteEx failed: Internal error" (the program never ran); the next
# start works. Puts a wine on PATH, for the suite and every program it starts,
# that starts it again then. $1: a directory for it.
wine_with_retry() {
  local bin=$1/bin real
  real=$(command -v wine) || return 1
  mkdir -p "$bin"
  SKARNEL_REAL_WINE=$real
  export SKARNEL_REAL_WINE
  ln -sf "$root/scripts/wine-retry.sh" "$bin/wine"
  PATH=$bin:$PATH
}

# Adds the tests of one GoogleTest log ($1; $2: whether the program exited 0)
# to the counters passed and failed; shows the end of a failed log.
count_gtest() {
  local log=$1 ok=$2 p f
  p=$(tr -d '\r' <"$log" | sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\.$/\1/p' | tail -n 1)
  f=$(tr -d '\r' <"$log" | sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\{0,1\}, listed below:$/\1/p' | tail -n 1)
  passed=$((passed + ${p:-0}))
  echo "   $(basename "$log" .log): ${p:-0} tests passed, ${f:-0} failed"
  if [ "$ok" = true ] && [ -n "$p" ]; then return 0; fi
  # A program that fails without saying which test counts as one failure.
  failed=$((failed + ${f:-1}))
  tr -d '\r' <"$log" | tail -n 60
  return 1
}

# Runs the digest program on this machine and through the command in "$@"
# (an emulator and the other build's program), and compares the two outputs
# byte for byte. On a difference, shows the cases of the first block that
# differs from both builds. Needs $digest_cases and the variables host_digest
# (this machine's program) and work (a folder for the outputs).
compare_digests() {
  local label=$1
  shift
  local t0=$SECONDS
  "$host_digest" --cases "$digest_cases" >"$work/digest-x86-64.txt"
  took "digests on x86-64" "$t0"
  t0=$SECONDS
  # Windows writes CR LF; the lines are compared, not the line ends.
  "$@" --cases "$digest_cases" | tr -d '\r' >"$work/digest-$label.txt"
  took "digests on $label" "$t0"
  if cmp -s "$work/digest-x86-64.txt" "$work/digest-$label.txt"; then
    sed -n 's/^\([a-z]*\) all \([0-9]*\) cases \(.*\)$/   \1: \2 cases, digest \3/p' "$work/digest-$label.txt"
    echo "-- results on $label and x86-64: identical ($(( 3 * digest_cases )) random cases)"
    return 0
  fi
  echo "-- results on $label and x86-64 DIFFER:"
  diff "$work/digest-x86-64.txt" "$work/digest-$label.txt" | grep '^[<>]' | grep -v ' all ' | head -n 20 || true
  local first kind block
  first=$(diff "$work/digest-x86-64.txt" "$work/digest-$label.txt" | sed -n 's/^< \([a-z]*\) \([0-9]*\) .*/\1 \2/p' | head -n 1)
  if [ -n "$first" ]; then
    read -r kind block <<<"$first"
    echo "-- the cases of $kind block $block that differ (< x86-64, > $label):"
    "$host_digest" --show "$kind" "$block" >"$work/show-x86-64.txt"
    "$@" --show "$kind" "$block" | tr -d '\r' >"$work/show-$label.txt"
    diff "$work/show-x86-64.txt" "$work/show-$label.txt" | head -n 40 || true
  fi
  echo "   all digests: $work/digest-x86-64.txt and $work/digest-$label.txt"
  return 1
}

# Runs every core test program of a build through the command in "$@" (an
# emulator, Wine), then compares the digests; prints the counts and returns
# non-zero on any failure. $1: the platform's name, $2: the build, $3: its
# digest program; needs what compare_digests needs.
run_core_suite() {
  local label=$1 build=$2 digest=$3
  shift 3
  local status=0 program name ok t0
  passed=0
  failed=0
  mapfile -t programs < <(test_programs "$build")
  if [ "${#programs[@]}" -eq 0 ]; then
    echo "no test program in $build/tests" >&2
    return 1
  fi
  for program in "${programs[@]}"; do
    t0=$SECONDS
    name=$(basename "$program")
    ok=true
    "$@" "$program" --gtest_brief=1 >"$work/$name.log" 2>&1 || ok=false
    count_gtest "$work/$name.log" "$ok" || status=1
    took "$name on $label" "$t0"
  done
  if compare_digests "$label" "$@" "$digest"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    status=1
  fi
  return $status
}
