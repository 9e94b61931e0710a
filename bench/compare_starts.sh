#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares the start-up of several Skarvel builds with each other and with
# the minimal Qt 6 program of bench/side_by_side.sh, under one virtual X
# server, in one run: the programs take turns in a rotating order, STARTS
# times each, and each start is timed to the map of its window and to its
# first frame (bench/mapwait.c). Resident memory (VmRSS) SETTLE seconds after
# the start is read for the first MEMORY starts of each. Prints the medians
# and the ratios to the minimal program. Meant for the figures before and
# after one change on a shared machine, where only interleaved runs and
# medians say anything.
#
#   bench/compare_starts.sh [--starts N] [--memory N] [--settle SECONDS]
#                           [--clock "YYYY-MM-DD HH:MM:SS"] NAME=BINARY...
#
# Defaults: 31 starts, memory of 3 starts at 10 s, the real clock.
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
starts=31
memory=3
settle=10
clock=""
names=()
binaries=()
while [ $# -gt 0 ]; do
  case "$1" in
    --starts) starts="$2"; shift 2 ;;
    --memory) memory="$2"; shift 2 ;;
    --settle) settle="$2"; shift 2 ;;
    --clock) clock="$2"; shift 2 ;;
    -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *=*) names+=("${1%%=*}"); binaries+=("$(realpath "${1#*=}")"); shift ;;
    *) echo "compare_starts: unknown argument \"$1\" (see --help)" >&2; exit 2 ;;
  esac
done
[ ${#names[@]} -gt 0 ] || { echo "compare_starts: name at least one build as NAME=BINARY" >&2; exit 2; }
for n in "$starts" "$settle"; do
  [[ "$n" =~ ^[0-9]+$ ]] && [ "$n" -gt 0 ] || { echo "compare_starts: --starts and --settle take whole numbers above 0" >&2; exit 2; }
done
[[ "$memory" =~ ^[0-9]+$ ]] || { echo "compare_starts: --memory takes a whole number" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/skarvel-compare-XXXXXX")"
xvfb=""
bus=""
running=""
cleanup() {
  [ -n "$running" ] && kill "$running" 2>/dev/null || true
  [ -n "$bus" ] && kill "$bus" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

g++ -std=c++20 -O2 -DNDEBUG -fPIC "$top/bench/minimal/minimal.cpp" -o "$work/minimal" \
    $(pkg-config --cflags --libs Qt6Widgets)
cc -std=c11 -O2 "$top/bench/mapwait.c" -o "$work/mapwait" -lX11 -lXdamage
names+=(minimal)
binaries+=("$work/minimal")

# The same virtual X server and session bus for every measurement.
. "$top/bench/session.sh"
StartSession "$work" compare_starts
mkdir "$work/site"
cp "$top/samples/defaults.txt" "$top/samples/tvro.tle" "$work/site/"

stop() {
  kill "$1" 2>/dev/null || true
  # Gone, or a zombie: ended, and waiting only for whoever reaps it.
  for _ in $(seq 200); do
    [ -e "/proc/$1" ] && [ "$(awk '{ sub(/^.*\) /, ""); print $1 }' "/proc/$1/stat" 2>/dev/null)" != Z ] || return 0
    sleep 0.01
  done
  kill -9 "$1" 2>/dev/null || true
}
# One start of program k: prints "PID MAP_MS FRAME_MS".
start() {
  local k=$1 title=SKARVEL cmd=("${binaries[$1]}")
  if [ "${names[$k]}" = minimal ]; then title=MINIMAL; else [ -n "$clock" ] && cmd+=(--clock "$clock"); fi
  (cd "$work/site" && "$work/mapwait" "$title" 30 "$work/log" "${cmd[@]}") || {
    echo "compare_starts: ${names[$k]} did not map and draw its window; its output:" >&2; cat "$work/log" >&2; exit 1; }
}

count=${#names[@]}
declare -A maps frames rss
for k in $(seq 0 $((count - 1))); do  # once each, unmeasured, for the page cache
  read -r p _ _ < <(start "$k"); stop "$p"
done
for n in $(seq 0 $((starts - 1))); do
  for j in $(seq 0 $((count - 1))); do
    k=$(( (n + j) % count ))  # rotating order: each goes first as often as the others
    read -r p ms fs < <(start "$k")
    running=$p
    maps[$k]+="$ms "; frames[$k]+="$fs "
    if [ "$n" -lt "$memory" ]; then
      sleep "$settle"
      rss[$k]+="$(awk '/^VmRSS:/ { print $2 }' "/proc/$p/status") "
    fi
    stop "$p"
    running=""
  done
done

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
last=$((count - 1))
m_map=$(echo "${maps[$last]}" | median)
m_frame=$(echo "${frames[$last]}" | median)
m_rss=$( [ "$memory" -gt 0 ] && echo "${rss[$last]}" | median || echo 0)
echo "Medians of $starts interleaved starts under Xvfb (memory: $memory starts at ${settle} s); ratios to the minimal program"
printf '%-14s %10s %7s %12s %7s %12s %7s\n' "" "map ms" "ratio" "frame ms" "ratio" "memory KiB" "ratio"
for k in $(seq 0 $last); do
  mp=$(echo "${maps[$k]}" | median)
  fr=$(echo "${frames[$k]}" | median)
  rs=$( [ "$memory" -gt 0 ] && echo "${rss[$k]}" | median || echo 0)
  awk -v n="${names[$k]}" -v a="$mp" -v b="$fr" -v c="$rs" -v ma="$m_map" -v mb="$m_frame" -v mc="$m_rss" 'BEGIN {
    printf "%-14s %10.2f %7.3f %12.2f %7.3f %12d %7.3f\n", n, a, a / ma, b, b / mb, c, (mc > 0 ? c / mc : 0) }'
done
