#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the folders' include graph: a folder is a node (a top folder such as
# sky/ or model/, or a folder of windows/ such as windows/main), an include
# of a file of another folder an edge. It fails, naming what it found, when
#  - a windows/<window>/ file includes another window's folder: a window
#    reaches the others only through windows/layouts, windows/shared and the
#    registry's topics;
#  - windows/layouts includes another folder of windows/, or windows/shared
#    one other than windows/layouts: the layouts are data, the shared state
#    lies below every window;
#  - the graph has a cycle (tsort names the folders on it).
# The build refuses the same includes (CMakeLists.txt, skarvel_layer); this
# says where they are. The tests, benchmarks and fuzzers reach into every
# folder and are no part of the graph.
#   scripts/check-includes.sh [SOURCE-ROOT]   (default: this repository)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# The folders of windows/ that are not windows.
below_windows="layouts shared registry"

# "FROM-FILE LINE INCLUDED-PATH" for every quoted include of the sources.
includes=$(find . \( -name .git -o -name 'build*' -o -path ./tests -o -path ./bench \
                     -o -path ./fuzz \) -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print |
  sed 's|^\./||' | sort |
  while read -r file; do
    grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' "$file" |
      sed -E "s|^([0-9]+):.*\"([^\"]*)\".*|$file \\1 \\2|" || true
  done)

# "FROM-NODE TO-NODE FILE:LINE" for every include between two folders of the
# tree (an include of a generated file names no folder and is left out).
edges=$(printf '%s\n' "$includes" | awk -v below="$below_windows" '
  function node(path,   n, part) {
    n = split(path, part, "/")
    if (n < 2) return ""
    if (part[1] == "windows" && n >= 3) return "windows/" part[2]
    return part[1]
  }
  NF == 3 {
    from = node($1); to = node($3)
    if (from == "" || to == "" || from == to) next
    first = $3; sub(/\/.*/, "", first)
    if (system("test -d \"" first "\"") != 0) next
    print from, to, $1 ":" $2
  }')

status=0
windows_rule=$(printf '%s\n' "$edges" | awk -v below="$below_windows" '
  BEGIN { n = split(below, b, " "); for (i = 1; i <= n; ++i) isBelow[b[i]] = 1 }
  function leaf(node) { sub(/^windows\//, "", node); return node }
  $1 ~ /^windows\// && $2 ~ /^windows\// {
    f = leaf($1); t = leaf($2)
    if (f == "registry") next
    if (f == "layouts") { print $3 ": windows/layouts includes " $2 ", but the layouts are data only"; next }
    if (f == "shared" && t != "layouts") {
      print $3 ": windows/shared includes " $2 ", but the shared state lies below every window"
      next
    }
    if (!(f in isBelow) && !(t in isBelow))
      print $3 ": " $1 " includes the folder of another window, " $2
  }')
if [ -n "$windows_rule" ]; then
  printf '%s\n' "$windows_rule" >&2
  status=1
fi

if ! loop=$(printf '%s\n' "$edges" | awk 'NF { print $1, $2 }' | sort -u | tsort 2>&1 >/dev/null); then
  echo "The folders' include graph has a cycle:" >&2
  printf '%s\n' "$loop" | sed 's/^tsort: //' >&2
  status=1
fi

if [ "$status" -eq 0 ]; then
  folders=$(printf '%s\n' "$edges" | awk 'NF { print $1; print $2 }' | sort -u | wc -l)
  echo "The include graph of $folders folders has no cycle, and no window includes another's folder."
fi
exit "$status"
