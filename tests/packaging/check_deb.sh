#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in a scratch directory and checks it without touching
# the machine: its name, its control fields (Depends as dpkg-shlibdeps computed it
# from the binary) and its file list.
#   check_deb.sh <build-dir> <project-version>
# With CI=true, as root (or with sudo), on a machine without Skarnel installed,
# it then also installs the package with apt-get and removes it again: CI
# machines are throw-away, a developer's machine is not.
#   check_deb.sh <build-dir> <project-version> --apt
set -euo pipefail
build=$1
version=$2
mode=${3:-}

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo -n"
if [ "$mode" = --apt ]; then
  if [ "${CI:-}" != true ] || ! $sudo true 2>/dev/null ||
     dpkg-query -W -f='${Status}' skarnel 2>/dev/null | grep -q 'ok installed'; then
    echo "SKIP: apt-get install/remove runs only in CI (CI=true, root or sudo, Skarnel not installed)"
    exit 77
  fi
fi

for tool in dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null ||
    { echo "FAIL: $tool is missing (see scripts/packages-packaging.txt)"; exit 1; }
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; echo "FAIL: cpack"; exit 1; }

arch=$(dpkg --print-architecture)
deb=$out/skarnel_${version}_${arch}.deb
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb"); cpack made: $(ls "$out")"; exit 1; }
echo "built $(basename "$deb"), $(stat -c %s "$deb") bytes"

status=0
fail() { echo "FAIL: $*"; status=1; }

field() { dpkg-deb -f "$deb" "$1"; }
dpkg-deb -f "$deb"
[ "$(field Package)" = skarnel ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = science ] || fail "Section is '$(field Section)'"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^\>]+@[^\>]+\>$ ]] || fail "Maintainer is not 'name <address>'"
[ "$(field Description | wc -l)" -gt 3 ] || fail "Description has no long text"

# Depends: from dpkg-shlibdeps the Qt 6 libraries the binary links, with
# versions from their symbols files, and the C++ run-time; and what the binary
# cannot show: the window's fonts and Qt's window system plugins. The icon is
# carried as pictures Qt reads itself, so no SVG support is needed.
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for lib in libqt6widgets6 libqt6core6 libstdc++6 libc6 fonts-liberation2 qt6-qpa-plugins; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib"
done
grep -q 'libqt6widgets6 (>= 6' <<<"$depends" || fail "libqt6widgets6 has no version bound"
# Qt's translations are welcome, not needed.
[ "$(field Recommends)" = qt6-translations-l10n ] || fail "Recommends is '$(field Recommends)'"

# Files: the four freedesktop paths, the manual page, copyright and changelog,
# the guide's pages and picture, and the directories that hold them, nothing else.
contents=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$contents" | sort)
id=$(sed -n 's|^\./usr/share/applications/\(.*\)\.desktop$|\1|p' <<<"$files")
expected=$(printf '%s\n' ./usr/bin/skarnel ./usr/bin/skarnel-calc \
  "./usr/share/applications/$id.desktop" \
  "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
  "./usr/share/metainfo/$id.metainfo.xml" \
  ./usr/share/man/man1/skarnel.1.gz \
  ./usr/share/man/man1/skarnel-calc.1.gz \
  ./usr/share/doc/skarnel/copyright \
  ./usr/share/doc/skarnel/changelog.gz \
  ./usr/share/help/C/skarnel/guide-de.html \
  ./usr/share/help/C/skarnel/guide-en.html \
  ./usr/share/help/C/skarnel/window-de.png \
  ./usr/share/help/C/skarnel/class-ticked-de.png \
  ./usr/share/help/C/skarnel/window-en.png \
  ./usr/share/help/C/skarnel/class-ticked-en.png | sort)
[ -n "$id" ] && [ "$files" = "$expected" ] || fail "package files differ from the expected ones:
$files"
while read -r perm owner _ _ _ path; do
  case $perm in d*) ;; *) continue ;; esac
  grep -qF "$path" <<<"$expected" || fail "stray directory $path"
  [ "$perm" = drwxr-xr-x ] || fail "$path has mode $perm"
  [ "$owner" = root/root ] || fail "$path belongs to $owner"
done <<<"$contents"
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/skarnel$' <<<"$contents" ||
  fail "usr/bin/skarnel is not an executable owned by root"

dpkg-deb -x "$deb" "$out/tree"
file -b "$out/tree/usr/bin/skarnel" | grep -q ', stripped' || fail "the packaged program is not stripped"

if [ "$mode" = --apt ]; then
  apt=($sudo env DEBIAN_FRONTEND=noninteractive apt-get -y)
  "${apt[@]}" install --no-install-recommends "$deb" || fail "apt-get install"
  for f in $expected; do [ -e "${f#.}" ] || fail "${f#.} not installed"; done
  ldd /usr/bin/skarnel | grep 'not found' && fail "installed program misses libraries"
  "${apt[@]}" remove skarnel || fail "apt-get remove"
  left=$(dpkg-query -W -f='${Status}' skarnel 2>/dev/null || true)
  case $left in ""|*not-installed) ;; *) fail "after removal dpkg says: $left" ;; esac
  for f in $expected; do [ ! -e "${f#.}" ] || fail "${f#.} left behind"; done
fi

[ $status -eq 0 ] && echo "package OK"
exit $status
