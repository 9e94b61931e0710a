#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes app/hot_functions.txt: the code sections of the functions that the
# desktop program runs from its start through the main window's first ticks,
# for the linker to lay out side by side (gold's --section-ordering-file; the
# build compiles every function into a section of its own). The kernel maps a
# program's code up to 64 KiB around each page it first runs, so with the
# start-up's code together, the code that the start-up never runs (the other
# windows, the headless driver, the readers' messages) stays on disk.
#
# The functions are those that ran under callgrind in SECONDS of the program
# on the samples under a virtual X server: the start-up, the first frame, the
# picture, the main window's timers. A name that the code no longer has is
# ignored by the linker; a function that is new since the list was made is
# laid out with the rest: run this again when the start-up changes, and see
# the memory figure of bench/side_by_side.sh.
#
#   bench/order_functions.sh [--seconds SECONDS] [--skarvel BINARY] [--out FILE]
#
# Default: 30 s, the Release build of bench/side_by_side.sh, app/hot_functions.txt.
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
seconds=30
skarvel=""
out="$top/app/hot_functions.txt"
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --skarvel) skarvel="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    -h|--help) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "order_functions: unknown argument \"$1\" (see --help)" >&2; exit 2 ;;
  esac
done
[[ "$seconds" =~ ^[0-9]+$ ]] && [ "$seconds" -gt 0 ] || { echo "order_functions: --seconds takes a whole number above 0" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "order_functions: valgrind is needed (apt-get install valgrind)" >&2; exit 2; }

if [ -z "$skarvel" ]; then
  build="${SKARVEL_SIDE_BUILD:-$top/build-side}"
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKARVEL_GUI=ON -DSKARVEL_TESTS=OFF \
        -DSKARVEL_BENCHMARKS=OFF >/dev/null
  jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8  # the machine is shared
  cmake --build "$build" -j"$jobs" --target skarvel >/dev/null
  skarvel="$build/skarvel"
fi
skarvel="$(realpath "$skarvel")"

work="$(mktemp -d "${TMPDIR:-/tmp}/skarvel-order-XXXXXX")"
xvfb=""
bus=""
cleanup() {
  [ -n "$bus" ] && kill "$bus" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$top/bench/session.sh"
StartSession "$work" order_functions
mkdir "$work/site"
cp "$top/samples/defaults.txt" "$top/samples/tvro.tle" "$work/site/"

# Mangled names, as the sections are named; SIGINT ends the program and
# callgrind writes its profile.
(cd "$work/site" && timeout -s INT "$seconds" valgrind --tool=callgrind --demangle=no \
    --callgrind-out-file="$work/profile" "$skarvel" >"$work/log" 2>&1) || true
[ -s "$work/profile" ] || { echo "order_functions: no profile:" >&2; cat "$work/log" >&2; exit 1; }

# Every function of the program that ran ("FILE:NAME [OBJECT]" lines), as the
# sections g++ gives it: .text.NAME, or .text.startup.NAME and .text.hot.NAME;
# a constructor or destructor runs as its complete-object symbol (C1, D1) but
# is compiled once, in the section of its base-object one (C2, D2). A
# function that called itself is named again with callgrind's mark of the
# depth ('2), which is no part of its name.
callgrind_annotate --threshold=100 "$work/profile" |
  grep -F " [$skarvel]" |
  sed -E "s/^ *[0-9,]+ +\\([^)]*\\) +//; s/ \\[[^]]*\\]$//; s/^[^:]*://; s/'[0-9]+$//" |
  grep -E '^_Z|^main$|^_GLOBAL__' |
  sed -nE 'p; s/([CD])[01]([EI])/\12\2/p' |
  sort -u |
  awk '{ print ".text." $0; print ".text.startup." $0; print ".text.hot." $0 }' >"$work/order"
[ -s "$work/order" ] || { echo "order_functions: no function of $skarvel in the profile" >&2; exit 1; }
# Beside the list it replaces, then renamed over it.
next="$(mktemp "$out.XXXXXX")"
cp "$work/order" "$next" && mv "$next" "$out"
echo "order_functions: $(($(wc -l <"$out") / 3)) functions in $out"
