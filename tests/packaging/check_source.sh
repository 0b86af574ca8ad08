#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The source release: cpack --config CPackSourceConfig.cmake gives
# skarnel-<version>.tar.gz with exactly the project's files (what git tracks
# or would track: no build trees, no .git); unpacked in a fresh folder it
# configures, builds the calculation core with its tests, and they pass.
#   check_source.sh <source-dir> <build-dir> <project-version>
set -euo pipefail
source=$1
build=$2
version=$3
start=$SECONDS
status=0
fail() { echo "FAIL: $*"; status=1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackSourceConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
tarball=$work/out/skarnel-$version.tar.gz
[ -f "$tarball" ] || { echo "FAIL: no skarnel-$version.tar.gz; cpack made: $(ls "$work/out")"; exit 1; }
echo "built $(basename "$tarball"), $(stat -c %s "$tarball") bytes"

listing=$(tar -tzf "$tarball")
files=$(grep -v '/$' <<<"$listing" | sort)
outside=$(grep -v "^skarnel-$version/" <<<"$listing" || true)
[ -z "$outside" ] || fail "entries outside skarnel-$version/: $(head -n 3 <<<"$outside")"
# Build trees are folders (build/, build-web/); the scripts that make them
# (scripts/build-web.sh) are sources.
if grep -E '(^|/)(\.git|build[^/]*|_CPack_Packages|CMakeFiles)/|(^|/)\.git$|CMakeCache\.txt$' <<<"$files"; then
  fail "build trees or version control in the tarball (above)"
fi
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  project=$(cd "$source" && comm -23 <(git ls-files -co --exclude-standard | sort) <(git ls-files -d | sort) |
    sed "s|^|skarnel-$version/|" | sort)
  extra=$(comm -13 <(echo "$project") <(echo "$files"))
  missing=$(comm -23 <(echo "$project") <(echo "$files"))
  [ -z "$extra" ] || fail "in the tarball but not the project's:
$extra"
  [ -z "$missing" ] || fail "the project's but not in the tarball:
$missing"
  [ -n "$extra$missing" ] || echo "tarball holds the $(grep -c . <<<"$files") files git tracks"
else
  echo "(not a git checkout: the file list is not compared with git's)"
fi

# Build it as a distribution would: from the unpacked tarball alone.
tar -xzf "$tarball" -C "$work"
launcher=$(sed -n 's/^CMAKE_CXX_COMPILER_LAUNCHER:[A-Z]*=//p' "$build/CMakeCache.txt")
if ! cmake -S "$work/skarnel-$version" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
       -DSKARNEL_WITH_GUI=OFF -DSKARNEL_WITH_BENCHMARKS=OFF -DBUILD_TESTING=ON \
       ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher} >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"; echo "FAIL: configure from the tarball"; exit 1
fi
cmake --build "$work/build" -j2 >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log"; echo "FAIL: build from the tarball"; exit 1; }
(cd "$work/build" && ctest -j2 --output-on-failure) >"$work/ctest.log" 2>&1 ||
  { tail -n 40 "$work/ctest.log"; fail "calculation tests from the tarball"; }
tail -n 3 "$work/ctest.log" | grep . || true
echo "source release check took $((SECONDS - start)) s"
[ $status -eq 0 ] && echo "source release OK"
exit $status
