#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Skarnel's calculation core on arm64: the core and its tests (those that need
# no GMP) cross-built with Debian's aarch64 compiler and run under qemu-user;
# then the random cases of results_digest, which must give byte-identical
# results on arm64 and on this machine (x86-64).
#
#   bash scripts/test-arm64.sh
#
# Builds into build-arm64/ (SKARNEL_ARM64_BUILD_DIR) and, for this machine's
# digest, build-cross-host/ (SKARNEL_CROSS_HOST_BUILD_DIR). Programs run under
# qemu-aarch64 with the cross compiler's arm64 libraries
# (/usr/aarch64-linux-gnu). SKARNEL_DIGEST_CASES sets the number of random
# cases of each kind (default 1000000). The whole program for arm64 is
# scripts/test-arm64-program.sh.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SKARNEL_ARM64_BUILD_DIR:-$root/build-arm64}
host_build=${SKARNEL_CROSS_HOST_BUILD_DIR:-$root/build-cross-host}
digest_cases=${SKARNEL_DIGEST_CASES:-1000000}
# shellcheck source=scripts/cross-common.sh
source "$root/scripts/cross-common.sh"

need_tools aarch64-linux-gnu-g++
qemu=$(command -v qemu-aarch64-static || command -v qemu-aarch64 || true)
[ -n "$qemu" ] || need_tools qemu-aarch64-static
run_arm64() { "$qemu" -L /usr/aarch64-linux-gnu "$@"; }
start=$SECONDS

t0=$SECONDS
build_core "$build" "$root/cmake/aarch64-linux-gnu.cmake"
took "build for arm64 (aarch64-linux-gnu-g++ $(aarch64-linux-gnu-g++ -dumpfullversion))" "$t0"
t0=$SECONDS
host_digest_program "$host_build"
took "build of the digest for this machine" "$t0"

work=$(mktemp -d "${TMPDIR:-/tmp}/skarnel-arm64.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Proof that the programs are arm64 ones, not this machine's.
if command -v file >/dev/null; then file -b "$build/tests/ui/results_digest" | cut -d, -f1-2; fi

status=0
run_core_suite arm64 "$build" "$build/tests/ui/results_digest" run_arm64 || status=1

took "test-arm64.sh" "$start"
echo "arm64: $passed passed, $failed failed"
exit $status
