#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Skarnel's web page in a real browser, and the core in WebAssembly against
# this machine's build:
#   1. the site built (scripts/build-web.sh) and served on 127.0.0.1 at a free
#      port by web/serve.py, stopped by its process id when the suite ends;
#   2. the browser tests of tests/web (Debian's headless Chromium through
#      chromedriver and Selenium; axe-core from npm, installed from the
#      lockfile): behaviour in German and English, the menu's language and
#      units and their storage, the guide at F1, the phone layout, zoom,
#      offline use, privacy and the Content-Security-Policy, accessibility;
#   3. the random cases of results_digest built with emscripten and run
#      under Node.js, byte-identical to this machine's build.
#
#   bash scripts/test-web.sh
#
# Builds into build-web/ (SKARNEL_WEB_BUILD_DIR), build-web-guide/
# (SKARNEL_WEB_GUIDE_BUILD_DIR, the guide's renderer), build-web-digest/
# (SKARNEL_WEB_DIGEST_BUILD_DIR) and, for this machine's digest,
# build-cross-host/ (SKARNEL_CROSS_HOST_BUILD_DIR). SKARNEL_DIGEST_CASES sets
# the number of random cases of each kind (default 1000000). The screenshots
# the tests take are kept in build-web/test-screens/.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SKARNEL_WEB_BUILD_DIR:-$root/build-web}
digest_build=${SKARNEL_WEB_DIGEST_BUILD_DIR:-$root/build-web-digest}
host_build=${SKARNEL_CROSS_HOST_BUILD_DIR:-$root/build-cross-host}
digest_cases=${SKARNEL_DIGEST_CASES:-1000000}
# shellcheck source=scripts/cross-common.sh
source "$root/scripts/cross-common.sh"

# Debian's own Python, which has Selenium (another python3 may come first).
python=/usr/bin/python3
for tool in chromium chromedriver node npm emcmake "$python"; do
  command -v "$tool" >/dev/null 2>&1 ||
    { echo "test-web.sh: $tool is missing (bash scripts/setup.sh test installs scripts/packages-web*.txt)" >&2; exit 1; }
done
"$python" -c 'import selenium' 2>/dev/null ||
  { echo "test-web.sh: Selenium for $python is missing (python3-selenium)" >&2; exit 1; }
# Debian's emscripten finds its Node.js modules only here; its Node.js glue
# predates the fetch of Node 18 and later.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
start=$SECONDS
status=0
passed=0
failed=0

work=$(mktemp -d "${TMPDIR:-/tmp}/skarnel-web.XXXXXX")
server_pid=""
digest_pid=""
cleanup() {
  for pid in $server_pid $digest_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

t0=$SECONDS
SKARNEL_WEB_BUILD_DIR=$build bash "$root/scripts/build-web.sh" >"$work/build-web.log" 2>&1 ||
  { tail -n 80 "$work/build-web.log"; exit 1; }
tail -n 1 "$work/build-web.log"
took "build of the site" "$t0"

# The digest in WebAssembly: the core only, with the emscripten toolchain.
# The core reports its errors as C++ exceptions, which the digest catches:
# emscripten leaves them out unless asked for, when compiling and linking.
# WebAssembly's own exceptions, as in the page's module (web/CMakeLists.txt).
t0=$SECONDS
mkdir -p "$digest_build"
emcmake cmake -S "$root" -B "$digest_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DSKARNEL_WITH_GUI=OFF -DSKARNEL_WITH_BENCHMARKS=OFF -DSKARNEL_WERROR="$(werror)" \
  -DSKARNEL_GTEST_SOURCE_DIR=/usr/src/googletest -DCMAKE_CXX_FLAGS=-fwasm-exceptions \
  "-DCMAKE_EXE_LINKER_FLAGS=-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node" \
  >"$digest_build/configure.log" 2>&1 || { cat "$digest_build/configure.log"; exit 1; }
cmake --build "$digest_build" -j2 --target results_digest >"$digest_build/build.log" 2>&1 ||
  { tail -n 80 "$digest_build/build.log"; exit 1; }
took "build of the digest for WebAssembly (emscripten $(emcc -dumpversion))" "$t0"
t0=$SECONDS
host_digest_program "$host_build"
took "build of the digest for this machine" "$t0"
wasm_digest=(node --no-experimental-fetch "$digest_build/tests/ui/results_digest.js")

# Node.js works through the random cases while the browser tests run, which
# mostly wait for the browser; compared once both are done.
digest_start=$SECONDS
"${wasm_digest[@]}" --cases "$digest_cases" >"$work/digest-webassembly-run.txt" 2>"$work/digest-webassembly.err" &
digest_pid=$!

t0=$SECONDS
npm ci --prefix "$root/tests/web" --no-audit --no-fund >"$work/npm.log" 2>&1 || { cat "$work/npm.log"; exit 1; }
took "axe-core $(node -p "require('$root/tests/web/node_modules/axe-core/package.json').version")" "$t0"

# The page's server on a free port; it prints the address it serves.
serve=("$python" "$root/web/serve.py" "$build/site" 0)
"${serve[@]}" >"$work/serve.log" 2>&1 &
server_pid=$!
url=""
for _ in $(seq 100); do
  url=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$work/serve.log" | head -n 1 || true)
  [ -n "$url" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$url" ] || { echo "test-web.sh: the server printed no address:"; cat "$work/serve.log"; exit 1; }
echo "-- site served at $url"

t0=$SECONDS
shots=$build/test-screens
rm -rf "$shots"
SKARNEL_WEB_URL=$url SKARNEL_WEB_SITE=$build/site SKARNEL_WEB_SHOTS=$shots \
  SKARNEL_WEB_SERVE="${serve[*]}" \
  "$python" "$root/tests/web/run_tests.py" 2>&1 | tee "$work/browser.log" || status=1
counts=$(sed -n 's/^web: \([0-9]*\) passed, \([0-9]*\) failed.*/\1 \2/p' "$work/browser.log" | tail -n 1)
if [ -n "$counts" ]; then
  read -r p f <<<"$counts"
  passed=$((passed + p))
  failed=$((failed + f))
else
  failed=$((failed + 1))
  status=1
fi
took "browser tests (screenshots in $shots)" "$t0"
kill "$server_pid" 2>/dev/null || true
wait "$server_pid" 2>/dev/null || true
server_pid=""

digest_ok=true
wait "$digest_pid" || digest_ok=false
digest_pid=""
took "digests on webassembly, beside the browser tests" "$digest_start"
# compare_digests asks for the cases (--cases, answered by the run above) and,
# on a difference, for the cases of one block (--show, run here).
webassembly_digest() {
  if [ "$1" = --cases ]; then cat "$work/digest-webassembly-run.txt"; else "${wasm_digest[@]}" "$@"; fi
}
if $digest_ok && compare_digests "webassembly" webassembly_digest; then
  passed=$((passed + 1))
else
  $digest_ok || { echo "-- the digest under Node.js failed:"; tail -n 20 "$work/digest-webassembly.err"; }
  failed=$((failed + 1))
  status=1
fi

took "test-web.sh" "$start"
echo "web: $passed passed, $failed failed"
exit $status
