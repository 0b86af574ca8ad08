#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks it as Debian checks its own:
# lintian -EvI --pedantic. No error or warning, no hardening- tag at all; an
# informational or pedantic tag may stay only when it is named below with the
# reason it cannot go.
#   check_lintian.sh <build-dir> <project-version>
set -euo pipefail
build=$1
version=$2
start=$SECONDS

command -v lintian >/dev/null ||
  { echo "FAIL: lintian is missing (see scripts/packages-release.txt)"; exit 1; }

# tag -> why it stays. None stays today.
declare -A accepted=()

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$out/skarnel_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: cpack made no $(basename "$deb")"; exit 1; }

# lintian warns on stderr when run as root; that is not about the package.
report=$(lintian -EvI --pedantic "$deb" 2>/dev/null) || true
echo "lintian -EvI --pedantic $(basename "$deb"):"
[ -n "$report" ] && sed 's/^/  /' <<<"$report" || echo "  (no tags)"

status=0
while read -r kind _ tag _; do
  [ -n "$kind" ] || continue
  case $kind in
    E: | W:) echo "FAIL: $kind $tag"; status=1 ;;
    I: | P: | X: | C: | O:)
      if [[ $tag == hardening-* ]]; then
        echo "FAIL: $tag: built without Debian's hardening flags"; status=1
      elif [ -z "${accepted[$tag]:-}" ]; then
        echo "FAIL: $kind $tag is not among the accepted tags of this test"; status=1
      else
        echo "accepted $tag: ${accepted[$tag]}"
      fi
      ;;
    N:) ;;
  esac
done <<<"$report"
echo "lintian check took $((SECONDS - start)) s"
[ $status -eq 0 ] && echo "lintian OK"
exit $status
