#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package the way a user's clean system gets it: into a
# minimal Debian made with debootstrap --variant=minbase from the package
# source apt-get uses here, with apt-get install --no-install-recommends. Then
# starts skarnel there on a virtual X server and checks that the window
# appears, carries its icon, and draws its captions in the fonts the window was
# laid out for: fc-match inside, and a screenshot that must equal the one of
# the same program on this build machine.
#   check_clean_system.sh <build-dir> <project-version>
# Needs root (chroot, mounts). Runs where CI=true, or when
# SKARNEL_TEST_CLEAN_SYSTEM=1 asks for it; otherwise it says so and skips (77).
# The system lives in <build-dir>/clean-system and is removed afterwards
# (SKARNEL_KEEP_CLEAN_SYSTEM=1 keeps it, unmounted, to look into).
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
start=$SECONDS

if [ "$(id -u)" -ne 0 ] || { [ "${CI:-}" != true ] && [ "${SKARNEL_TEST_CLEAN_SYSTEM:-}" != 1 ]; }; then
  echo "SKIP: the clean-system install runs only as root with CI=true or SKARNEL_TEST_CLEAN_SYSTEM=1"
  exit 77
fi
for tool in debootstrap Xvfb xwininfo xprop import compare cpack dpkg-deb; do
  command -v "$tool" >/dev/null ||
    { echo "FAIL: $tool is missing (see scripts/packages-release.txt and packages-window.txt)"; exit 1; }
done

# The Debian mirror apt uses here, for this release.
. /etc/os-release
suite=$VERSION_CODENAME
mirror=
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  mirror=$(awk -v suite="$suite" '
    /^$/ { if (deb && has_suite && uri != "") { print uri; exit } deb = 0; has_suite = 0; uri = "" }
    /^Types:.*(^| )deb( |$)/ { deb = 1 }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) has_suite = 1 }
    /^URIs:/ { uri = $2 }
    END { if (deb && has_suite && uri != "") print uri }' "$f" | head -n 1)
  [ -n "$mirror" ] && break
done
if [ -z "$mirror" ]; then
  mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    sed -n "s/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) $suite .*/\2/p" | head -n 1)
fi
[ -n "$mirror" ] || { echo "FAIL: no Debian mirror for $suite in apt's sources"; exit 1; }
echo "mirror: $mirror, suite: $suite"

root=$build/clean-system
work=$(mktemp -d)
xvfb=
mounted=()
cleanup() {
  set +e
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" || umount -l "${mounted[i]}"; done
  # Remove the system only when nothing is mounted in it any more (and it is
  # not kept to be looked into: SKARNEL_KEEP_CLEAN_SYSTEM=1).
  if ! grep -qF " $root/" /proc/mounts && [ "${SKARNEL_KEEP_CLEAN_SYSTEM:-}" != 1 ]; then rm -rf "$root"; fi
  rm -rf "$work"
}
trap cleanup EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$work/deb/skarnel_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: cpack made no $(basename "$deb")"; exit 1; }

rm -rf "$root"
t=$SECONDS
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -n 30 "$work/debootstrap.log"; echo "FAIL: debootstrap"; exit 1; }
echo "debootstrap --variant=minbase: $((SECONDS - t)) s, $(du -sm "$root" | cut -f1) MB"

mount -t proc proc "$root/proc" && mounted+=("$root/proc")
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
inside() { env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
  chroot "$root" "$@"; }

t=$SECONDS
{ inside apt-get -o DPkg::Lock::Timeout=900 update &&
  inside apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "/tmp/$(basename "$deb")"; } \
  >"$work/apt.log" 2>&1 || { tail -n 30 "$work/apt.log"; echo "FAIL: apt-get install in the clean system"; exit 1; }
echo "apt-get install --no-install-recommends: $((SECONDS - t)) s," \
  "$(grep -c '^Setting up' "$work/apt.log") packages set up"

status=0
fail() { echo "FAIL: $*"; status=1; }

missing=$(inside ldd /usr/bin/skarnel | grep 'not found' || true)
[ -z "$missing" ] || fail "libraries missing in the clean system: $missing"
[ "$(inside skarnel --version | head -n 1)" = "skarnel $version" ] || fail "skarnel --version in the clean system"
# The window asks for its design font first and takes Liberation Sans, of the
# same metrics, where that is missing (as here): regular and bold must be there.
for style in Regular Bold; do
  match=$(inside fc-match -f '%{family[0]} %{style[0]}:%{file}' "Liberation Sans:style=$style")
  echo "fc-match \"Liberation Sans:style=$style\": $match"
  [[ $match == "Liberation Sans $style:"* ]] || fail "Liberation Sans $style is missing; the captions would be drawn in ${match%%:*}"
done

# One virtual X server for both runs; its socket is shown inside the system.
# -noreset: by default the server resets whenever its last client leaves, and
# the window search below connects and leaves ten times a second; a program
# that connects during such a reset is refused ("cannot open the display").
exec 3> >(cat >"$work/display")
Xvfb -displayfd 3 -noreset -screen 0 1024x480x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(head -n 1 "$work/display")
[ "$display" != : ] || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mounted+=("$root/tmp/.X11-unix")

shot() {  # name, command...: starts the program, waits for its window, grabs it, stops it
  local name=$1 id= previous= current i icon
  shift
  "$@" >"$work/$name.log" 2>&1 &
  app=$!
  for _ in $(seq 100); do
    id=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null | awk '/"Skarnel"/ { print $1; exit }')
    [ -n "$id" ] && DISPLAY=$display xwininfo -id "$id" | grep -q IsViewable && break
    id=
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$id" ]; then
    fail "$name: no window appeared: $(cat "$work/$name.log")"
  else
    # The first window is grabbed once two grabs in a row agree; the second
    # until it equals the first, for up to ten seconds: the focused field's
    # caret blinks, and two grabs can agree in either of its phases.
    for i in $(seq 50); do
      DISPLAY=$display import -window "$id" "png:$work/$name-$i.png"
      current=$(md5sum <"$work/$name-$i.png")
      if [ -n "$wanted" ]; then
        [ "$current" = "$wanted" ] && break
      else
        [ "$current" = "$previous" ] && break
      fi
      previous=$current
      sleep 0.2
    done
    cp "$work/$name-$i.png" "$work/$name.png"
    echo "$name: window $(DISPLAY=$display xwininfo -id "$id" | awk '/Width|Height/ { printf "%s", $2 "x" }' | sed 's/x$//')"
    icon=$(DISPLAY=$display xprop -id "$id" _NET_WM_ICON 2>&1 || true)
    grep -q 'Icon (' <<<"$icon" || fail "$name: the window carries no icon: $(head -n 1 <<<"$icon")"
  fi
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null || true
  app=
}

wanted=
shot clean-system env -i DISPLAY="$display" HOME=/root LANG=C.UTF-8 /usr/sbin/chroot "$root" /usr/bin/skarnel
[ -f "$work/clean-system.png" ] && wanted=$(md5sum <"$work/clean-system.png")
dpkg-deb -x "$deb" "$work/tree"
shot build-machine env -i DISPLAY="$display" HOME=/root LANG=C.UTF-8 PATH=/usr/bin:/bin "$work/tree/usr/bin/skarnel"

if [ -f "$work/clean-system.png" ] && [ -f "$work/build-machine.png" ]; then
  differ=$(compare -metric AE "$work/clean-system.png" "$work/build-machine.png" null: 2>&1 || true)
  echo "pixels that differ between the two windows: $differ"
  if [ "$differ" != 0 ]; then
    mkdir -p "$build/clean-system-failure"
    cp "$work/clean-system.png" "$work/build-machine.png" "$build/clean-system-failure/"
    fail "the window looks different in the clean system (pictures in $build/clean-system-failure)"
  fi
fi
echo "clean-system check took $((SECONDS - start)) s"
[ $status -eq 0 ] && echo "clean system OK"
exit $status
