#!/usr/bin/env bash
# Every source, script and build file of Skarnel names its licence and its
# copyright holder in its first lines, the REUSE way:
#   SPDX-FileCopyrightText: The Skarnel developers
#   SPDX-License-Identifier: GPL-3.0-or-later
# in the file's own comment syntax. Files that cannot carry a comment (images,
# fuzzing seeds, the Debian changelog and copyright) are covered by REUSE.toml
# at the top of the project instead; LICENSE is the licence text itself.
#
#   bash scripts/spdx-headers.sh --check [ROOT]   lists files without the lines, fails if any
#   bash scripts/spdx-headers.sh --fix [ROOT]     adds the lines where missing; running it
#                                                 again changes nothing
#
# The files are those git tracks (or, outside a git checkout, every file but
# build trees). A file of a kind the script does not know fails the check, so
# that a new kind gets a rule here or an entry in REUSE.toml.
set -euo pipefail

mode=${1:-}
root=${2:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
case $mode in --check | --fix) ;; *) echo "usage: $0 --check|--fix [ROOT]" >&2; exit 2 ;; esac
cd "$root"

holder="The Skarnel developers"
licence="GPL-3.0-or-later"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(comm -23 <(git ls-files | sort) <(git ls-files -d | sort))
else
  mapfile -t files < <(find . -type f ! -path './build*' ! -path './.git/*' | sed 's|^\./||' | sort)
fi

# The paths REUSE.toml annotates: the quoted globs of its "path" lines.
covered=()
if [ -f REUSE.toml ]; then
  mapfile -t covered < <(sed -n 's/^ *path *= *//p' REUSE.toml | grep -o '"[^"]*"' | tr -d '"')
fi
is_covered() {
  local glob
  for glob in "${covered[@]}"; do
    # shellcheck disable=SC2053 # the glob is meant to match
    [[ $1 == $glob ]] && return 0
  done
  return 1
}

# The comment style of a file: c (//), hash (#), xml (<!-- -->), roff (.\"),
# or nothing when it has no rule.
style() {
  local name=${1##*/}
  name=${name%.in}
  case $name in
    *.cpp | *.h | *.js | *.rc) echo c ;;
    *.css) echo css ;;
    CMakeLists.txt | *.cmake | *.sh | *.py | *.txt | *.dict | *.desktop | *.toml | .gitignore | .clang-tidy) echo hash ;;
    # The installer script of CPack's NSIS generator takes "#" comments too.
    NSIS.template) echo hash ;;
    *.xml | *.svg | *.md | *.manifest | *.html) echo xml ;;
    *.[1-9]) echo roff ;;
    *)
      # Scripts without a suffix (.ci/run) say what they are in their first line.
      if head -c 2 "$1" | grep -q '^#!'; then echo hash; fi
      ;;
  esac
}

header() {  # style
  case $1 in
    c) printf '// SPDX-FileCopyrightText: %s\n// SPDX-License-Identifier: %s\n' "$holder" "$licence" ;;
    css) printf '/* SPDX-FileCopyrightText: %s */\n/* SPDX-License-Identifier: %s */\n' "$holder" "$licence" ;;
    hash) printf '# SPDX-FileCopyrightText: %s\n# SPDX-License-Identifier: %s\n' "$holder" "$licence" ;;
    xml) printf '<!-- SPDX-FileCopyrightText: %s -->\n<!-- SPDX-License-Identifier: %s -->\n' "$holder" "$licence" ;;
    roff) printf '.\\" SPDX-FileCopyrightText: %s\n.\\" SPDX-License-Identifier: %s\n' "$holder" "$licence" ;;
  esac
}

has_header() {
  head -n 8 "$1" | grep -qF "SPDX-License-Identifier: $licence" &&
    head -n 8 "$1" | grep -qF "SPDX-FileCopyrightText: $holder"
}

# The header goes first, after a line that must stay first: "#!" of a script,
# "<?xml" of an XML file, "<!DOCTYPE" of a page.
add_header() {  # file, style
  local file=$1 kind=$2 tmp keep=0
  tmp=$(mktemp)
  case $kind in
    hash) head -n 1 "$file" | grep -q '^#!' && keep=1 ;;
    xml) head -n 1 "$file" | grep -qi '^<?xml\|^<!DOCTYPE' && keep=1 ;;
  esac
  { head -n "$keep" "$file"; header "$kind"; tail -n "+$((keep + 1))" "$file"; } >"$tmp"
  # Same mode as before (scripts stay executable).
  cat "$tmp" >"$file"
  rm -f "$tmp"
}

status=0
fixed=0
for file in "${files[@]}"; do
  [ "$file" = LICENSE ] && continue
  [ -L "$file" ] && continue
  is_covered "$file" && continue
  kind=$(style "$file")
  if [ -z "$kind" ]; then
    echo "$file: no comment style known for it; add a rule to $0 or a path to REUSE.toml"
    status=1
    continue
  fi
  has_header "$file" && continue
  if [ "$mode" = --fix ]; then
    add_header "$file" "$kind"
    echo "added: $file"
    fixed=$((fixed + 1))
  else
    echo "$file: no SPDX-License-Identifier: $licence with its SPDX-FileCopyrightText in its first lines"
    status=1
  fi
done
if [ "$mode" = --fix ]; then
  echo "$fixed file(s) given the licence header"
elif [ $status -eq 0 ]; then
  echo "all ${#files[@]} files name their licence ($licence)"
else
  echo "(bash scripts/spdx-headers.sh --fix adds the missing lines)"
fi
exit $status
