#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a virtual X server, as the screenshot command of docs/development.md runs
# it: a window at 15, 20, 929 wide, its menu bar above the form of 929 x 377,
# painted with the design's colours (the selected climb class in red, the
# headings in blue).
set -uo pipefail
screenshot=$1 program=$2 out=$3

for tool in xvfb-run xwininfo import identify; do
  command -v "$tool" >/dev/null && continue
  [ "${CI:-}" = true ] && { echo "FAIL: $tool missing (scripts/packages-window.txt)"; exit 1; }
  echo "skipped: $tool missing (scripts/packages-window.txt)"
  exit 77
done

report=$(bash "$screenshot" "$out" "$program" 2>&1) || { echo "$report"; exit 1; }
echo "$report"
failed=0
expect() { grep -q "$1" <<<"$report" || { echo "FAIL: window not at '$1'"; failed=1; }; }
expect "Absolute upper-left X: *15$"
expect "Absolute upper-left Y: *20$"
expect "Width: 929$"
height=$(sed -n 's/^Height: *//p' <<<"$report")
[ "${height:-0}" -gt 377 ] || { echo "FAIL: window $height high, no room for the menu bar above the form"; failed=1; }

size=$(identify -format '%wx%h' "$out")
[ "$size" = 929x377 ] || { echo "FAIL: picture is $size"; failed=1; }

# Red where the selected class's caption is, blue in the first heading: count
# the pixels near those colours (the text is antialiased) in those places.
count() {  # colour, geometry
  convert "$out" -crop "$2" +repage -fuzz 30% -fill black +opaque "$1" -fill white -opaque "$1" \
    -format '%[fx:round(mean*w*h)]' info:
}
red=$(count '#FF0000' 130x17+16+128)
blue=$(count '#0000FF' 90x24+0+4)
[ "$red" -gt 20 ] || { echo "FAIL: no red caption for the class sehr gut ($red pixels)"; failed=1; }
[ "$blue" -gt 20 ] || { echo "FAIL: no blue heading ($blue pixels)"; failed=1; }
[ "$failed" -eq 0 ] && echo "ok: window at 15,20, 929x377, class and headings coloured"
exit $failed
