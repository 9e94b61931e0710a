#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where Skarvel's resident memory goes, beside the minimal Qt 6 program of
# bench/side_by_side.sh: both started under one virtual X server and session
# bus, and SETTLE seconds later the resident set of every mapping of each
# (/proc/PID/smaps), summed per file (anonymous mappings, the heap and the
# thread stacks each as one line), the largest differences first. Also the
# number of threads of each. The figures of one run vary by a few pages.
#
#   bench/memory_map.sh [--settle SECONDS] [--clock "YYYY-MM-DD HH:MM:SS"] [--skarvel BINARY]
#
# Default: 10 s, the real clock, the Release build of bench/side_by_side.sh.
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
settle=10
clock=""
skarvel=""
while [ $# -gt 0 ]; do
  case "$1" in
    --settle) settle="$2"; shift 2 ;;
    --clock) clock="$2"; shift 2 ;;
    --skarvel) skarvel="$2"; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "memory_map: unknown argument \"$1\" (see --help)" >&2; exit 2 ;;
  esac
done
[[ "$settle" =~ ^[0-9]+$ ]] || { echo "memory_map: --settle takes whole seconds" >&2; exit 2; }

build="${SKARVEL_SIDE_BUILD:-$top/build-side}"
if [ -z "$skarvel" ]; then
  jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8  # the machine is shared
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKARVEL_GUI=ON -DSKARVEL_TESTS=OFF \
        -DSKARVEL_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" -j"$jobs" --target skarvel >/dev/null
  skarvel="$build/skarvel"
fi
skarvel="$(realpath "$skarvel")"

work="$(mktemp -d "${TMPDIR:-/tmp}/skarvel-memory-XXXXXX")"
xvfb=""
bus=""
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -n "$bus" ] && kill "$bus" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

g++ -std=c++20 -O2 -DNDEBUG -fPIC "$top/bench/minimal/minimal.cpp" -o "$work/minimal" \
    $(pkg-config --cflags --libs Qt6Widgets)
cc -std=c11 -O2 "$top/bench/mapwait.c" -o "$work/mapwait" -lX11 -lXdamage

# The same virtual X server and session bus for every measurement.
. "$top/bench/session.sh"
StartSession "$work" memory_map
mkdir "$work/site"
cp "$top/samples/defaults.txt" "$top/samples/tvro.tle" "$work/site/"

skarvel_cmd=("$skarvel")
[ -n "$clock" ] && skarvel_cmd+=(--clock "$clock")
read -r s_pid _ < <(cd "$work/site" && "$work/mapwait" SKARVEL 30 "$work/skarvel.log" "${skarvel_cmd[@]}")
pids+=("$s_pid")
read -r m_pid _ < <(cd "$work/site" && "$work/mapwait" MINIMAL 30 "$work/minimal.log" "$work/minimal")
pids+=("$m_pid")
sleep "$settle"

# Resident KiB per mapping name; the program's own file is "the program".
by_mapping() {
  awk -v self="$(readlink "/proc/$1/exe")" '
    /^[0-9a-f]+-[0-9a-f]+ / { name = $6; for (i = 7; i <= NF; ++i) name = name " " $i
                               if (name == "") name = "[anonymous]"
                               if (name == self) name = "the program"
                               next }
    /^Rss:/ { rss[name] += $2 }
    END { for (n in rss) print rss[n] "\t" n }' "/proc/$1/smaps"
}
by_mapping "$s_pid" >"$work/s"
by_mapping "$m_pid" >"$work/m"
echo "Resident memory ${settle} s after the start (KiB), per mapping: Skarvel, the minimal program, the difference"
awk -F'\t' 'FNR == NR { m[$2] = $1; next } { s[$2] = $1 }
  END {
    for (n in m) if (!(n in s)) s[n] = 0
    for (n in s) { d = s[n] - (n in m ? m[n] : 0); ts += s[n]; tm += (n in m ? m[n] : 0)
                   printf "%d\t%d\t%d\t%s\n", s[n], (n in m ? m[n] : 0), d, n }
    printf "%d\t%d\t%d\t%s\n", ts, tm, ts - tm, "TOTAL" > "/dev/stderr" }' "$work/m" "$work/s" 2>"$work/total" |
  sort -t$'\t' -k3,3nr | awk -F'\t' '$3 != 0 { printf "%8d %8d %+8d  %s\n", $1, $2, $3, $4 }'
awk -F'\t' '{ printf "%8d %8d %+8d  %s\n", $1, $2, $3, $4 }' "$work/total"
echo "threads: Skarvel $(awk '/^Threads:/ { print $2 }' "/proc/$s_pid/status"), minimal $(awk '/^Threads:/ { print $2 }' "/proc/$m_pid/status")"
