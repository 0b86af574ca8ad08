#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the README tells a newcomer to type, against what the scripts and the
# build do: its set-up commands are the modes scripts/setup.sh takes; the
# files of the packages it names are those the packaging makes (the project's
# version, the Debian package for the machine's own architecture); the paths
# it shows in the build folder exist there; and every link, picture, script
# and package list that the README and the pages in docs/ and guide/ name
# exists.
#   check_readme.sh <source-dir> <build-dir> <project-version>
set -uo pipefail
source=$1
build=$2
version=$3
status=0
fail() { echo "FAIL: $*"; status=1; }
readme=$source/README.md

# The set-up commands: the modes the README shows are the modes the script
# accepts (its usage line, which it prints before it installs or builds
# anything), and the README shows all of them.
usage=$(bash "$source/scripts/setup.sh" --no-such-mode 2>&1 >/dev/null)
[ $? -eq 2 ] || fail "scripts/setup.sh did not refuse an unknown mode with status 2"
script_modes=$(sed -n 's/^usage: .* \([a-z|]*\)$/\1/p' <<<"$usage" | tr '|' '\n' | sort -u)
readme_modes=$(sed -n 's/^    bash scripts\/setup\.sh \([^ ]*\)$/\1/p' "$readme" | sort -u)
[ -n "$script_modes" ] || fail "no modes in the usage of scripts/setup.sh: $usage"
[ "$readme_modes" = "$script_modes" ] ||
  fail "the README's set-up commands use the modes '$(echo $readme_modes)', scripts/setup.sh takes '$(echo $script_modes)'"
echo "set-up commands: bash scripts/setup.sh $(echo $readme_modes | sed 's/ / | /g')"

# The Debian package: cpack names it <name>_<version>_<architecture>.deb, and
# the README writes the architecture as dpkg names it on the reader's machine.
grep -q '^set(CPACK_PACKAGE_NAME "skarnel")$' "$build/CPackConfig.cmake" &&
  grep -q '^set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")$' "$build/CPackConfig.cmake" ||
  fail "the packaging no longer names the package skarnel_<version>_<architecture>.deb"
debs=$(grep -oE 'skarnel_[^_ ]+_(\$\(dpkg --print-architecture\)|[^ .]+)\.deb' "$readme" | sort -u)
[ -n "$debs" ] || fail "the README names no Debian package"
while IFS= read -r deb; do
  [ -n "$deb" ] || continue
  [ "$deb" = "skarnel_${version}_\$(dpkg --print-architecture).deb" ] ||
    fail "the README names the package $deb, cpack makes skarnel_${version}_\$(dpkg --print-architecture).deb"
done <<<"$debs"
# The Windows installer and archive.
grep -q 'set(CPACK_PACKAGE_FILE_NAME skarnel-${PROJECT_VERSION}-win64)' \
  "$source/windows/packaging/CMakeLists.txt" ||
  fail "the Windows packaging no longer names its files skarnel-<version>-win64"
for file in $(grep -oE 'skarnel-[0-9][^ `]*-win64\.(exe|zip)' "$readme" | sort -u); do
  [[ $file == "skarnel-$version-win64."* ]] || fail "the README names $file, the version is $version"
done
echo "packages: $debs, skarnel-$version-win64.exe and .zip"

# Paths in the build folder that the README shows: the manual page to read
# before installing, the program to start.
shown=$(grep -oE '(man -l |-a )build/[^ ]+' "$readme" | sed 's/^.* build\///' | sort -u)
[ -n "$shown" ] || fail "the README shows no path in the build folder"
grep -q '^    man -l build/' "$readme" || fail "the README does not show how to read the manual page with man -l"
for path in $shown; do
  [ -f "$build/$path" ] || fail "the README shows build/$path, which the build does not make"
done
echo "build paths: $(echo "$shown" | sed 's/^/build\//' | tr '\n' ' ')"

# Links and pictures, relative to the page that names them (or drawn into the
# build's guide folder), and the scripts and package lists the pages mention.
pages=("$readme" "$source"/docs/*.md "$source"/guide/*.md)
links=0
for page in "${pages[@]}"; do
  dir=$(dirname "$page")
  name=${page#"$source"/}
  while IFS= read -r target; do
    target=${target%%#*}
    [ -n "$target" ] || continue
    links=$((links + 1))
    # The guide's pictures of the window are drawn by the build, beside its
    # pages in the build folder.
    [ -e "$dir/$target" ] || [[ $target == *.png && -e "$build/help/guide/$target" ]] ||
      fail "$name links to $target, which does not exist"
  done < <(grep -oE '\]\([^)]+\)' "$page" | sed 's/^](\(.*\))$/\1/' | grep -vE '^[a-z]+:')
  while IFS= read -r path; do
    [ -e "$source/$path" ] || fail "$name mentions $path, which does not exist"
  done < <(grep -oE '(^|[^-a-z/])scripts/[A-Za-z0-9_.-]+\.(sh|txt)' "$page" | sed 's/^[^s]*//' | sort -u)
done
echo "links: $links in ${#pages[@]} pages"

[ $status -eq 0 ] && echo "README OK"
exit $status
