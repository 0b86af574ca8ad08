#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders Skarnel's window to a PNG under a virtual X server (no window
# manager; the menu bar above the form is cropped away, so the picture is the
# form as designed, 929 x 377):
#   bash scripts/screenshot.sh OUT.png [PROGRAM]
#   SKARNEL_SCREENSHOT_SCHEME=darker bash scripts/screenshot.sh OUT.png
#   SKARNEL_SCREENSHOT_CLICK=76,184 bash scripts/screenshot.sh OUT.png
# PROGRAM defaults to the program in ${SKARNEL_BUILD_DIR:-build}. A scheme
# names one of qt6ct's colour schemes (package qt6ct), which the program then
# gets as a desktop's dark or light theme would give it. A click (X,Y in the
# window, needs xdotool) is made once the window is painted, and the picture
# taken once that click has shown. The program is started
# exactly as a user starts it; the script waits for the window, then grabs it
# once two grabs in a row agree (painting done, start-up class selected).
set -euo pipefail

out=${1:?usage: screenshot.sh OUT.png [PROGRAM]}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${2:-${SKARNEL_BUILD_DIR:-$root/build}/qt/app/skarnel}

[ -x "$program" ] || { echo "screenshot: no program at $program (build it first)" >&2; exit 2; }
tools=(xvfb-run xwininfo import convert)
[ -n "${SKARNEL_SCREENSHOT_CLICK:-}" ] && tools+=(xdotool)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || {
    echo "screenshot: $tool is missing (packages in scripts/packages-window.txt)" >&2
    exit 3
  }
done

case "$out" in /*) ;; *) out=$PWD/$out ;; esac
mkdir -p "$(dirname "$out")"

theme=()
config=
if [ -n "${SKARNEL_SCREENSHOT_SCHEME:-}" ]; then
  scheme=/usr/share/qt6ct/colors/$SKARNEL_SCREENSHOT_SCHEME.conf
  [ -e "$scheme" ] || { echo "screenshot: no colour scheme $scheme (package qt6ct)" >&2; exit 3; }
  config=$(mktemp -d)
  trap 'rm -rf "$config"' EXIT
  mkdir -p "$config/qt6ct"
  printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' "$scheme" \
    > "$config/qt6ct/qt6ct.conf"
  theme=(QT_QPA_PLATFORMTHEME=qt6ct "XDG_CONFIG_HOME=$config")
fi

# Runs inside the virtual server: start, wait for the window, grab.
inside=$(cat <<'INSIDE'
set -euo pipefail
program=$1 out=$2 click=$3
tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
# The platform is the display's, whatever the caller's environment says.
env -u QT_QPA_PLATFORM "$program" &
pid=$!
id=
for _ in $(seq 100); do
  id=$(xwininfo -root -tree 2>/dev/null | awk '/"Skarnel"/ { print $1; exit }')
  [ -n "$id" ] && xwininfo -id "$id" | grep -q IsViewable && break
  id=
  kill -0 "$pid" 2>/dev/null || { echo "screenshot: the program ended early" >&2; exit 4; }
  sleep 0.1
done
[ -n "$id" ] || { echo "screenshot: no window appeared" >&2; exit 4; }
# Painting done (and the start-up class selected): two grabs in a row agree.
settle() {  # a picture's checksum the settled one must differ from, if any
  previous=
  for i in $(seq 50); do
    import -window "$id" "png:$tmp/$i.png"
    current=$(md5sum < "$tmp/$i.png")
    [ "$current" = "$previous" ] && [ "$current" != "$1" ] && break
    previous=$current
    sleep 0.2
  done
}
settle ""
# The menu bar: the rows above the form's 377.
bar=$(($(xwininfo -id "$id" | awk '/Height:/ { print $2 }') - 377))
if [ -n "$click" ]; then
  # The window stands at 15, 20 (no window manager); then the pointer leaves.
  xdotool mousemove $((15 + ${click%,*})) $((20 + bar + ${click#*,})) click 1
  xdotool mousemove 1000 470
  settle "$current"
fi
convert "$tmp/$i.png" -crop "929x377+0+$bar" +repage "$out"
xwininfo -id "$id" | awk '/Absolute upper-left|Width|Height/ { sub(/^ +/, ""); print }'
INSIDE
)
env "${theme[@]}" xvfb-run -a -s "-noreset -screen 0 1024x480x24 -nolisten tcp" \
  bash -c "$inside" screenshot "$program" "$out" "${SKARNEL_SCREENSHOT_CLICK:-}"
echo "screenshot: $out"
