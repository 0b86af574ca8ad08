#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# One version everywhere: the program's --version, the AppStream release, the
# manual page, the changelog, the Debian package and the source release all
# say the version CMake's project() sets.
#   check_versions.sh <build-dir> <project-version> <program>
set -uo pipefail
build=$1
version=$2
program=$3
status=0
check() {  # what, found
  if [ "$2" = "$version" ]; then echo "ok   $1: $2"; else echo "FAIL: $1 says '$2', the project is $version"; status=1; fi
}

check "skarnel --version" "$(env -u DISPLAY "$program" --version | sed -n '1s/^skarnel //p')"
check "AppStream release" \
  "$(grep -o '<release version="[^"]*"' "$build"/packaging/*.metainfo.xml | head -n 1 | cut -d'"' -f2)"
check "manual page" "$(sed -n 's/^\.TH SKARNEL 1 "[^"]*" "skarnel \([^"]*\)".*/\1/p' "$build/packaging/skarnel.1")"
check "changelog" "$(sed -n '1s/^skarnel (\([^)]*\)).*/\1/p' "$build/packaging/changelog")"
check "Debian package" "$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
check "source release" \
  "$(sed -n 's/^set(CPACK_SOURCE_PACKAGE_FILE_NAME "skarnel-\(.*\)")$/\1/p' "$build/CPackSourceConfig.cmake")"
exit $status
