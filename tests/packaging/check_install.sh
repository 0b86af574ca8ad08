#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch root and checks what a desktop finds there:
# exactly the program, its launcher, its icon, its AppStream metadata (all
# under one application id), its manual page, its copyright and changelog, its
# guide in German and English, and
# both freedesktop validators content with them (desktop-file-validate silent).
#   check_install.sh <build-dir> <project-version>
set -euo pipefail
build=$1
version=$2

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null ||
    { echo "FAIL: $tool is missing (see scripts/packages-packaging.txt)"; exit 1; }
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

status=0
fail() { echo "FAIL: $*"; status=1; }

desktops=("$root"/usr/share/applications/*.desktop)
[ "${#desktops[@]}" -eq 1 ] && [ -f "${desktops[0]}" ] ||
  { echo "FAIL: expected one desktop entry, found: ${desktops[*]}"; exit 1; }
id=$(basename "${desktops[0]}" .desktop)
echo "application id: $id"
[[ $id =~ ^[a-z][a-z0-9]*(\.[A-Za-z0-9_]+){2,}$ ]] || fail "id $id is not reverse-DNS"

# The whole installed tree, so that a stray header, library or test binary shows.
expected=$(printf '%s\n' \
  usr/bin/skarnel \
  usr/bin/skarnel-calc \
  "usr/share/applications/$id.desktop" \
  "usr/share/icons/hicolor/scalable/apps/$id.svg" \
  "usr/share/metainfo/$id.metainfo.xml" \
  usr/share/man/man1/skarnel.1.gz \
  usr/share/man/man1/skarnel-calc.1.gz \
  usr/share/doc/skarnel/copyright \
  usr/share/doc/skarnel/changelog.gz \
  usr/share/help/C/skarnel/guide-de.html \
  usr/share/help/C/skarnel/guide-en.html \
  usr/share/help/C/skarnel/window-de.png \
  usr/share/help/C/skarnel/class-ticked-de.png \
  usr/share/help/C/skarnel/window-en.png \
  usr/share/help/C/skarnel/class-ticked-en.png | sort)
actual=$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)
[ "$actual" = "$expected" ] ||
  fail "installed files differ from the expected ones:$(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]' | sed 's/^/\n  /')"

bin=$root/usr/bin/skarnel
desktop=$root/usr/share/applications/$id.desktop
icon=$root/usr/share/icons/hicolor/scalable/apps/$id.svg
metainfo=$root/usr/share/metainfo/$id.metainfo.xml

[ -x "$bin" ] || fail "usr/bin/skarnel is not executable"
file -b "$icon" | grep -q 'SVG' || fail "icon is not an SVG image: $(file -b "$icon")"

# The launcher starts the installed program and shows the installed icon.
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = skarnel ] || fail "Exec is '$(key Exec)', not skarnel"
[ "$(key Icon)" = "$id" ] || fail "Icon is '$(key Icon)', not $id"
[ "$(key Name)" = Skarnel ] || fail "Name is '$(key Name)'"
for k in 'GenericName\[de\]' 'Comment\[de\]' 'Keywords\[de\]' Comment; do
  [ -n "$(key "$k")" ] || fail "desktop entry has no ${k//\\/}"
done
# One of the desktop menus' main categories, so that a menu lists
# Skarnel once, and the additional ones that belong under it; the metadata's
# categories are the launcher's.
main=(AudioVideo Audio Video Development Education Game Graphics Network Office Science Settings System Utility)
categories=$(key Categories)
mains=0
for c in ${categories//;/ }; do
  for m in "${main[@]}"; do [ "$c" = "$m" ] && mains=$((mains + 1)); done
done
[ "$mains" -eq 1 ] || fail "Categories=$categories names $mains main categories, not one"
[ "$categories" = "Science;Engineering;" ] || fail "Categories is '$categories', not Science;Engineering;"
listed=$(grep -o '<category>[^<]*</category>' "$metainfo" | sed 's/<[^>]*>//g' | tr '\n' ';')
[ "$listed" = "$categories" ] || fail "metainfo categories '$listed' differ from the launcher's '$categories'"

# The metadata names the same id, launcher and program, in English and German,
# and its newest release is the version being built.
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch $id.desktop"
grep -q '<binary>skarnel</binary>' "$metainfo" || fail "metainfo does not provide the binary"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
  fail "metainfo does not name the licence GPL-3.0-or-later"
grep -q '<summary xml:lang="de">' "$metainfo" || fail "metainfo has no German summary"
grep -q '<p xml:lang="de">' "$metainfo" || fail "metainfo has no German description"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$newest" = "$version" ] ||
  fail "newest release in metainfo is '$newest', the project is $version: add a <release>"

# Not even a hint: each one names something a desktop shows wrongly (two main
# categories put the program twice into some menus).
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
[ -z "$out" ] || fail "desktop-file-validate says:
$out"

# --strict fails on everything except pedantic remarks.
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate failed"

# The guide the program opens on F1: both languages, each with the anchor of
# the EWD heights, and the pictures of its own language's window beside them.
for lang in de en; do
  page=guide-$lang.html
  grep -q 'id="ewd-heights"' "$root/usr/share/help/C/skarnel/$page" || fail "$page has no section on the EWD heights"
  for picture in window-$lang.png class-ticked-$lang.png; do
    grep -q "src=\"$picture\"" "$root/usr/share/help/C/skarnel/$page" || fail "$page does not show $picture"
  done
done

[ $status -eq 0 ] && echo "installed tree OK"
exit $status
