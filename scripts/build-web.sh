#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Skarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Skarnel's web page: the core and the shared layer compiled to WebAssembly
# with emscripten, the page written from the window's layout table, and the
# whole static site assembled into one folder that any static host can serve.
#
#   bash scripts/build-web.sh            build into build-web/site
#   bash scripts/build-web.sh serve      build, then serve it on 127.0.0.1 (Ctrl+C stops)
#   SKARNEL_WEB_PORT=0 bash scripts/build-web.sh serve    any free port
#
# SKARNEL_WEB_BUILD_DIR moves build-web; the guide, rendered by a program of
# this machine, is built in build-web-guide (SKARNEL_WEB_GUIDE_BUILD_DIR).
# Needs the packages in scripts/packages-web.txt.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SKARNEL_WEB_BUILD_DIR:-$root/build-web}
# SKARNEL_GUIDE_FROM names a native build tree to take the guide from
# instead (the test command's own), so that the window is not built twice.
guide_build=${SKARNEL_GUIDE_FROM:-${SKARNEL_WEB_GUIDE_BUILD_DIR:-$root/build-web-guide}}
site=$build/site
mode=${1:-build}
case $mode in
  build | serve) ;;
  *) echo "usage: build-web.sh [serve]" >&2; exit 2 ;;
esac

for tool in emcmake em++ cmake c++ node rsvg-convert python3; do
  command -v "$tool" > /dev/null || { echo "build-web.sh: $tool is missing (scripts/packages-web.txt)" >&2; exit 1; }
done
# Debian's emscripten finds its own Node.js modules (acorn) only here, and its
# Node.js glue predates the fetch of Node 18 and later.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
node=(node --no-experimental-fetch)

mkdir -p "$build"
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKARNEL_WITH_GUI=OFF -DSKARNEL_WITH_WEB=ON \
  -DSKARNEL_WITH_BENCHMARKS=OFF -DBUILD_TESTING=OFF -DSKARNEL_WERROR=ON > "$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j2 --target skarnel_web skarnel_page_generator

# The guide beside the page, rendered by this machine's build of its renderer
# in the form a site without inline styles shows: guide.css beside it; its
# pictures are drawn by this machine's build of the Qt window. Tools of the
# build only: GCC's false alarms of its optimiser (-Wrestrict in libstdc++) do
# not stop them.
if [ -z "${SKARNEL_GUIDE_FROM:-}" ]; then
  mkdir -p "$guide_build"
  cmake -S "$root" -B "$guide_build" -DCMAKE_BUILD_TYPE=Release -DSKARNEL_WITH_GUI=ON -DSKARNEL_WITH_GUIDE=ON \
    -DSKARNEL_WITH_BENCHMARKS=OFF -DBUILD_TESTING=OFF -DSKARNEL_WERROR=OFF > "$guide_build/configure.log" 2>&1 ||
    { cat "$guide_build/configure.log" >&2; exit 1; }
fi
cmake --build "$guide_build" -j2 --target skarnel_guide_site

rm -rf "$site"
mkdir -p "$site"
# The style goes into the page itself, so that nothing is fetched before the
# first paint; the page's policy allows that one style by its digest.
{
  cat "$root/web/page.css"
  "${node[@]}" "$build/web/skarnel_page_generator.js" css
} > "$build/skarnel.css"
"${node[@]}" "$build/web/skarnel_page_generator.js" html > "$build/index.html"
python3 - "$build/index.html" "$build/skarnel.css" "$site/index.html" <<'PY'
import base64, hashlib, sys
page, style = (open(p, encoding="utf-8").read() for p in sys.argv[1:3])
if "</style" in style.lower() or page.count("@STYLE@") != 1 or page.count("@STYLE-DIGEST@") != 1:
    sys.exit("build-web.sh: the style cannot go into the page")
digest = base64.b64encode(hashlib.sha256(style.encode("utf-8")).digest()).decode("ascii")
page = page.replace("@STYLE-DIGEST@", "&#39;sha256-" + digest + "&#39;").replace("@STYLE@", style)
open(sys.argv[3], "w", encoding="utf-8").write(page)
PY
cp "$build/web/skarnel.wasm" "$site/"
# The page's one script: the module's loader (emscripten's, which declares
# createSkarnel), then the names the page's script shares with the page and
# its module, written by the generator, then the page's script. One request
# instead of one per part: each costs the page a round trip before it can
# start, and nothing else changes for the policy or the service worker.
{
  cat "$build/web/skarnel.js"
  echo
  "${node[@]}" "$build/web/skarnel_page_generator.js" contract
  cat "$root/web/page.js"
} > "$site/page.js"
cp "$guide_build"/help/guide-site/* "$site/"

icon=$root/packaging/io.github.skarnel.Skarnel.svg
cp "$icon" "$site/icon.svg"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$icon" -o "$site/icon-$size.png"
done

version=$(sed -n 's/^project(Skarnel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
# A manifest per language, from the text table.
for lang in de en; do
  "${node[@]}" "$build/web/skarnel_page_generator.js" "manifest-$lang" > "$site/manifest-$lang.webmanifest"
done

# The service worker keeps every file of the site; its cache is named after
# the version and a digest of those files, so each new build replaces it.
(
  cd "$site"
  files=$(find . -type f ! -name sw.js | sed 's|^\./||' | LC_ALL=C sort)
  digest=$(cat $files | sha256sum | cut -c1-16)
  list=$(printf "'./',"; for f in $files; do [ "$f" = index.html ] || printf "'./%s'," "$f"; done)
  sed -e "s|@CACHE@|skarnel-$version-$digest|" -e "s|'@FILES@'|${list%,}|" "$root/web/sw.js" > sw.js
)

total=0
for f in "$site"/*; do total=$((total + $(gzip -9c "$f" | wc -c))); done
echo "build-web.sh: site in $site ($(find "$site" -type f | wc -l) files, $((total / 1024)) KiB with gzip -9)"

if [ "$mode" = serve ]; then
  exec python3 "$root/web/serve.py" "$site" "${SKARNEL_WEB_PORT:-8000}"
fi
