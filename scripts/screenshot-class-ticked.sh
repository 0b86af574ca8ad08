#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders Skarnel's window under a virtual X server after a modeller has
# ticked the class "schwach" by hand, with a click on its caption, beside the
# start-up class "sehr gut" (the picture docs/class-ticked.png):
#   bash scripts/screenshot-class-ticked.sh OUT.png [PROGRAM]
# Needs what scripts/screenshot.sh needs, and xdotool for the click.
set -euo pipefail

out=${1:?usage: screenshot-class-ticked.sh OUT.png [PROGRAM]}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${2:-${SKARNEL_BUILD_DIR:-$root/build}/app/skarnel}

[ -x "$program" ] || { echo "screenshot: no program at $program (build it first)" >&2; exit 2; }
for tool in xvfb-run xwininfo import xdotool; do
  command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing" >&2; exit 3; }
done

case "$out" in /*) ;; *) out=$PWD/$out ;; esac
mkdir -p "$(dirname "$out")"

inside=$(cat <<'INSIDE'
set -euo pipefail
program=$1 out=$2
tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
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
# Wait until the start-up class is painted: two grabs in a row agree.
previous=
for i in $(seq 50); do
  import -window "$id" "png:$tmp/before.png"
  current=$(md5sum < "$tmp/before.png")
  [ "$current" = "$previous" ] && break
  previous=$current
  sleep 0.2
done
# The window stands at 15, 20 (no window manager); the caption "schwach"
# starts right of the square at 16, 176 within it. Then the pointer leaves.
xdotool mousemove $((15 + 76)) $((20 + 184)) click 1
xdotool mousemove 1000 470
previous=
for i in $(seq 50); do
  import -window "$id" "png:$tmp/$i.png"
  current=$(md5sum < "$tmp/$i.png")
  [ "$current" = "$previous" ] && [ "$current" != "$(md5sum < "$tmp/before.png")" ] && break
  previous=$current
  sleep 0.2
done
cp "$tmp/$i.png" "$out"
INSIDE
)
xvfb-run -a -s "-screen 0 1024x480x24 -nolisten tcp" bash -c "$inside" screenshot "$program" "$out"
echo "screenshot: $out"
