#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Skarnel's Windows installer and portable archive, tried as a user would:
# the archive holds the program, the licence and the read-me, nothing else;
# the program in it needs no DLL beyond Windows' own and carries its icon,
# version and manifest. Then, in a fresh Wine prefix on a virtual X server,
# the installer runs silently (/S), the installed program starts from
# C:\Program Files\Skarnel, shows its window and computes the worked example,
# the Start-menu shortcut and the entry under Apps & features are there; the
# silent uninstall leaves no file, shortcut or registry key behind. With the
# installed Skarnel running, the installer and the uninstaller refuse to
# change anything: silent, with exit code 2; asking, with a box in the
# system's language (English, German) that Cancel ends and Retry, once
# Skarnel is closed, gets past.
#
#   bash scripts/test-windows-installer.sh
#
# Builds with scripts/build-windows.sh into build-windows-program/
# (SKARNEL_WINDOWS_PROGRAM_BUILD_DIR), then makes the packages there with
# cpack. Every process it starts (Xvfb, the prefix's Wine server) ends by the
# end of the run, and the prefix is removed.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SKARNEL_WINDOWS_PROGRAM_BUILD_DIR:-$root/build-windows-program}
# shellcheck source=scripts/cross-common.sh
source "$root/scripts/cross-common.sh"

need_tools x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-objdump makensis wrestool unzip strings iconv wine wineserver Xvfb
start=$SECONDS
passed=0
failed=0
# Succeeds when the command fails (quietly).
not() { ! "$@" >/dev/null 2>&1; }
check() {  # description, then the command that must succeed
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "   ok: $what"
  else
    failed=$((failed + 1))
    echo "   FAILED: $what"
  fi
}

# --- build and packages
t0=$SECONDS
mkdir -p "$build"
# The program, its installer and archive as a user builds them; then the
# small program that checks the installed one.
SKARNEL_WINDOWS_PROGRAM_BUILD_DIR=$build bash "$root/scripts/build-windows.sh" >"$build/build-windows.log" 2>&1 ||
  { tail -n 60 "$build/build-windows.log"; exit 1; }
SKARNEL_WINDOWS_PROGRAM_BUILD_DIR=$build bash "$root/scripts/build-windows.sh" installed_program_check running_copy_check \
  >"$build/installer-check-build.log" 2>&1 || { tail -n 40 "$build/installer-check-build.log"; exit 1; }
took "build of skarnel.exe, the installer and the archive" "$t0"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
installer=$build/skarnel-$version-win64.exe
archive=$build/skarnel-$version-win64.zip
checker=$build/tests/windows/installer/installed_program_check.exe
running_check=$build/tests/windows/installer/running_copy_check.exe
echo "-- $(basename "$installer"): $(stat -c %s "$installer") bytes, $(basename "$archive"): $(stat -c %s "$archive") bytes"

work=$(mktemp -d "${TMPDIR:-/tmp}/skarnel-installer.XXXXXX")
wine_with_retry "$work"
xvfb_pid=
cleanup() {
  # Ends the one Wine server of this prefix (and any program it still holds),
  # then the X server started here.
  if [ -d "$work/prefix" ]; then WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1 || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# --- the portable archive
t0=$SECONDS
expected_entries=$(printf "skarnel-$version-win64/%s\n" LICENSE.txt README.txt guide-de.html guide-en.html \
  window-de.png class-ticked-de.png window-en.png class-ticked-en.png \
  skarnel.exe skarnel-calc.exe | sort)
check "the archive holds skarnel.exe, skarnel-calc.exe, LICENSE.txt, README.txt and the guide in skarnel-$version-win64/, nothing else" \
  test "$(unzip -Z1 "$archive" | sort)" = "$expected_entries"
unzip -q "$archive" -d "$work/zip"
program=$work/zip/skarnel-$version-win64/skarnel.exe
check "the archive's licence is the project's, with Windows line ends" \
  cmp -s <(tr -d '\r' <"$work/zip/skarnel-$version-win64/LICENSE.txt") "$root/LICENSE"
check "the read-me names the version, in German and English" \
  grep -q "Skarnel $version für Windows / for Windows" "$work/zip/skarnel-$version-win64/README.txt"
dlls=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -u)
echo "   DLLs the program imports: $(echo "$dlls" | tr '\n' ' ')"
# What every Windows 10 and 11 has in System32; a compiler's run-time
# (libstdc++, libgcc, libwinpthread) would not be.
system_dlls='^(kernel32|user32|gdi32|comctl32|uxtheme|oleacc|ole32|oleaut32|msvcrt|advapi32|shell32|shlwapi|imm32|version|bcrypt|ntdll|api-ms-win-[a-z0-9-]+)\.dll$'
check "the program imports only DLLs of Windows itself" not grep -qviE "$system_dlls" <<<"$dlls"
resources=$(wrestool -l "$program")
has_resources() { local t; for t in "$@"; do grep -q -- "--type=$t " <<<"$resources" || return 1; done; }
check "the program carries an icon (RT_GROUP_ICON), a version (RT_VERSION) and its manifest" has_resources 14 16 24
# The strings of a version resource, as Explorer's properties show them.
version_strings() { wrestool -x --raw --type=16 "$1" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -c '[:print:]©ü' '\n' | grep -v '^$'; }
copyright=$(version_strings "$program" | grep -A1 -x LegalCopyright | tail -n 1)
echo "   the program's copyright line: $copyright"
check "the program's copyright line names the year and the holders" \
  grep -qxE 'Copyright © [0-9]{4} The Skarnel developers' <<<"$copyright"
check "the program's description is whole (Skarnel - Rechner für Elektro-Flugmodelle)" \
  grep -qx 'Skarnel - Rechner für Elektro-Flugmodelle' <(version_strings "$program")
installer_strings=$(version_strings "$installer")
for entry in "ProductName=Skarnel" "ProductVersion=$version" "FileVersion=$version" \
             "CompanyName=The Skarnel developers" "LegalCopyright=$copyright"; do
  check "the installer's version resource: $entry" \
    test "$(grep -A1 -x "${entry%%=*}" <<<"$installer_strings" | tail -n 1)" = "${entry#*=}"
done
check "the installer's icon is the program's" \
  cmp -s <(wrestool -x --type=14 "$program") "$build/windows/packaging/skarnel.ico"
took "archive" "$t0"

# --- a fresh prefix on a virtual X server of its own (the first free display)
t0=$SECONDS
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono, no Gecko; and no menu entries on this machine's desktop for the
# shortcuts the installer makes.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=:$(cat "$work/display")
export DISPLAY
wine wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; exit 1; }
# The worked example's results are written with "." (the region's separator).
wine reg add 'HKCU\Control Panel\International' /v sDecimal /t REG_SZ /d . /f >/dev/null
took "Wine $(wine --version 2>/dev/null) prefix on display $DISPLAY" "$t0"

# --- the command line, as a script on Windows calls it
t0=$SECONDS
calc=$work/zip/skarnel-$version-win64/skarnel-calc.exe
# Its output without the CR of each line end, and its exit status.
calc_run() { timeout 60 wine "$calc" "$@" 2>"$work/calc.err" | tr -d '\r'; return "${PIPESTATUS[0]}"; }
out=$(calc_run cells=7 current=20 capacity=1700 units=imperial) || true
check "skarnel-calc.exe gives the worked example in ounces, with the window's digits" \
  test "$out" = "$(printf 'voltage=7.98\npower=159.6\nmax_weight=39.4080702900712\nflight_time=5.1\newd=0')"
calc_status=0
calc_run --lang en cells=abc >/dev/null || calc_status=$?
check "skarnel-calc.exe exits 1 for a figure that is no number, with the window's message" \
  test "$calc_status" = 1 -a "$(tr -d '\r' <"$work/calc.err")" = "skarnel-calc: Cells: 'abc' is not a number."
calc_status=0
calc_run volts=7 >/dev/null || calc_status=$?
check "skarnel-calc.exe exits 2 for a name it does not know" test "$calc_status" = 2
printf 'cells,current\r\n7,20\r\n' >"$work/models.csv"
out=$(calc_run --csv "$(winepath -w "$work/models.csv" 2>/dev/null)") || true
check "skarnel-calc.exe calculates a CSV file with Windows line ends" \
  grep -qx '7,20,7.98,159.6,1117.2,,,,0,' <<<"$out"
took "command line" "$t0"

drive_c=$WINEPREFIX/drive_c
install_dir="$drive_c/Program Files/Skarnel"
menu_dir="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Skarnel"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Skarnel'
vendor_key='HKLM\Software\The Skarnel developers'
# The value of a registry entry as "wine reg query" prints it.
reg_value() {  # key, name
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_SZ *//p"
}
# Every file of the prefix and every registry key or value of the machine's
# and the user's software that names Skarnel.
traces() {
  find "$drive_c" -iname '*skarnel*' 2>/dev/null || true
  local hive
  for hive in 'HKLM\Software' 'HKCU\Software'; do
    rm -f "$work/hive.reg"
    wine reg export "$hive" "$work/hive.reg" /y >/dev/null 2>&1 || { echo "cannot export $hive"; continue; }
    iconv -f UTF-16LE -t UTF-8 "$work/hive.reg" | tr -d '\r' | grep -i 'skarnel' || true
  done
}

# --- silent install
t0=$SECONDS
check "the installer runs silently (/S) and succeeds" timeout 120 wine "$installer" /S
check "Program Files\\Skarnel holds skarnel.exe, skarnel-calc.exe, LICENSE.txt, README.txt and the uninstaller" \
  test -f "$install_dir/skarnel.exe" -a -f "$install_dir/skarnel-calc.exe" -a -f "$install_dir/LICENSE.txt" \
  -a -f "$install_dir/README.txt" \
  -a -f "$install_dir/Uninstall.exe"
for file in guide-de.html guide-en.html window-de.png class-ticked-de.png window-en.png class-ticked-en.png; do
  check "Program Files\\Skarnel holds the guide's $file, the archive's byte for byte" \
    cmp -s "$install_dir/$file" "$work/zip/skarnel-$version-win64/$file"
done
check "the installed guides name the pictures they show" grep -q 'src="class-ticked-en.png"' "$install_dir/guide-en.html"
check "the installed program is the archive's, byte for byte" cmp -s "$install_dir/skarnel.exe" "$program"
# The link's target as the shell stored it (its local base path, in ANSI).
link_target_is() { strings -a "$1" | grep -qxF "$2"; }
check "a Start-menu shortcut Skarnel.lnk leads to the installed program" \
  link_target_is "$menu_dir/Skarnel.lnk" 'C:\Program Files\Skarnel\skarnel.exe'
for entry in "DisplayName=Skarnel" "DisplayVersion=$version" "Publisher=The Skarnel developers" \
             'DisplayIcon=C:\Program Files\Skarnel\skarnel.exe' \
             'UninstallString="C:\Program Files\Skarnel\Uninstall.exe"'; do
  check "Apps & features: $entry" test "$(reg_value "$uninstall_key" "${entry%%=*}")" = "${entry#*=}"
done
size=$(wine reg query "$uninstall_key" /v EstimatedSize 2>/dev/null | tr -d '\r' | sed -n 's/^ *EstimatedSize *REG_DWORD *//p')
files_kib=$(du -sk --apparent-size "$install_dir" | cut -f1)
echo "   EstimatedSize: $size (${files_kib} KiB of files)"
check "Apps & features: EstimatedSize, in KiB, the size of the installed files" \
  test -n "$size" -a "$((size))" -ge "$((files_kib - 8))" -a "$((size))" -le "$((files_kib + 8))"
took "silent install" "$t0"

# --- a running Skarnel: the installer and the uninstaller change nothing
t0=$SECONDS
# Every file of the installation with its checksum, the Apps entry and the
# shortcuts: what must stay as it is when the answer is no.
state() {
  (cd "$drive_c" && find "Program Files/Skarnel" "ProgramData/Microsoft/Windows/Start Menu/Programs/Skarnel" \
    -type f -exec md5sum {} + 2>/dev/null | sort)
  wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r' | sort
}
before=$(state)
installed='C:\Program Files\Skarnel\skarnel.exe'
# Wine takes the system's language from LC_ALL.
run_with_copy() {  # log name, locale, answer, command...; the check's lines into $work/NAME.log
  local name=$1 locale=$2
  shift 2
  LC_ALL=$locale timeout 180 wine "$running_check" "$installed" "$@" >"$work/$name.log" 2>&1 || true
  tr -d '\r' <"$work/$name.log" | sed 's/^/     /'
}
logged() { tr -d '\r' <"$work/$1.log" | grep -qxF "$2"; }
logged_like() { tr -d '\r' <"$work/$1.log" | grep -qE "$2"; }

echo "   silent install over a running copy:"
run_with_copy silent-install C.UTF-8 silent "$(winepath -w "$installer")" /S
check "a silent install over a running Skarnel ends with exit code 2" logged silent-install "exit code: 2"
check "... and changes nothing" test "$(state)" = "$before"

echo "   silent uninstall (in place, so that its exit code is its own) with Skarnel running:"
run_with_copy silent-uninstall C.UTF-8 silent 'C:\Program Files\Skarnel\Uninstall.exe' /S '_?=C:\Program Files\Skarnel'
check "a silent uninstall with Skarnel running ends with exit code 2" logged silent-uninstall "exit code: 2"
check "... and removes nothing" test "$(state)" = "$before"

echo "   install over a running copy, English system, answered with Cancel:"
run_with_copy cancel-install en_US.UTF-8 cancel "$(winepath -w "$installer")"
check "the installer asks to close Skarnel, in a box titled \"Skarnel Setup\"" logged cancel-install "box caption: Skarnel Setup"
check "... in English, with Retry and Cancel" logged_like cancel-install '^box text: Skarnel is running\. Please close'
check "... Cancel ends it with exit code 2" logged cancel-install "exit code: 2"
check "... and changes nothing" test "$(state)" = "$before"

echo "   uninstall with Skarnel running, answered with Cancel:"
run_with_copy cancel-uninstall en_US.UTF-8 cancel 'C:\Program Files\Skarnel\Uninstall.exe'
check "the uninstaller asks to close Skarnel, in a box titled \"Skarnel Uninstall\" (no blank after it)" \
  logged cancel-uninstall "box caption: Skarnel Uninstall"
timeout 60 wineserver -w || true
check "... and removes nothing" test "$(state)" = "$before"

echo "   install over a running copy, German system: Skarnel closed, Retry, then each page's default button:"
run_with_copy retry-install de_DE.UTF-8 retry "$(winepath -w "$installer")"
check "the installer asks in German, in a box titled \"Skarnel Installation\"" logged retry-install "box caption: Skarnel Installation"
check "... Skarnel läuft gerade" logged_like retry-install '^box text: Skarnel läuft gerade\. Bitte alle Fenster'
check "... its pages are German (\"&Installieren\")" logged retry-install "page: Skarnel Installation / &Installieren"
check "... every page titled \"Skarnel Installation\", no blank after it" \
  not grep -v '^page: Skarnel Installation / ' <(tr -d '\r' <"$work/retry-install.log" | grep '^page:')
check "after Retry the installer goes through its pages and succeeds" logged retry-install "exit code: 0"
check "... the program and the uninstaller are in place" \
  test -f "$install_dir/skarnel.exe" -a -f "$install_dir/Uninstall.exe"
check "... the Start-menu shortcut too" link_target_is "$menu_dir/Skarnel.lnk" 'C:\Program Files\Skarnel\skarnel.exe'
entries=$(wine reg query "${uninstall_key%\\*}" /s 2>/dev/null | tr -d '\r' | grep -c 'DisplayName *REG_SZ *Skarnel$' || true)
check "... Apps & features lists Skarnel once" test "$entries" = 1
# A run in another language may have brought that language's regional
# settings along; the worked example below is written with "." again.
wine reg add 'HKCU\Control Panel\International' /v sDecimal /t REG_SZ /d . /f >/dev/null
took "a running Skarnel" "$t0"

t0=$SECONDS
# Installing over an installation: the installer updates it in place and
# leaves one complete installation.
check "a second silent install over the first succeeds" timeout 120 wine "$installer" /S
check "after it, the program and the uninstaller are in place" \
  test -f "$install_dir/skarnel.exe" -a -f "$install_dir/Uninstall.exe"
entries=$(wine reg query "${uninstall_key%\\*}" /s 2>/dev/null | tr -d '\r' | grep -c 'DisplayName *REG_SZ *Skarnel$' || true)
check "after it, Apps & features lists Skarnel once" test "$entries" = 1
took "update in place" "$t0"

t0=$SECONDS
echo "   the installed program, started from its place:"
if timeout 120 wine "$checker" 'C:\Program Files\Skarnel\skarnel.exe' >"$work/check.log" 2>&1; then ok=true; else ok=false; fi
tr -d '\r' <"$work/check.log" | sed 's/^/     /'
check "the installed program shows its window, computes the worked example and ends on WM_CLOSE" $ok
took "installed program" "$t0"

# --- silent uninstall: the uninstaller copies itself to TEMP, starts the copy
# and returns at once; the copy removes the files.
t0=$SECONDS
check "the uninstaller runs silently (/S)" timeout 60 wine 'C:\Program Files\Skarnel\Uninstall.exe' /S
for _ in $(seq 1 60); do
  [ -e "$install_dir" ] || [ -e "$menu_dir" ] || break
  sleep 0.5
done
# The copy in TEMP ends with the last step; the Wine server waits for it.
timeout 60 wineserver -w || true
check "no Program Files\\Skarnel after the uninstall" test ! -e "$install_dir"
check "no Start-menu folder Skarnel after the uninstall" test ! -e "$menu_dir"
check "no Apps & features entry after the uninstall" not wine reg query "$uninstall_key"
check "no key of the publisher after the uninstall" not wine reg query "$vendor_key"
left=$(traces)
[ -z "$left" ] || while read -r line; do echo "     left behind: $line"; done <<<"$left"
check "no file or registry key anywhere in the prefix names Skarnel" test -z "$left"
took "silent uninstall" "$t0"

took "test-windows-installer.sh" "$start"
echo "windows installer: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
