#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures Skarvel side by side with a minimal Qt 6 Widgets program (one window,
# sixty text boxes, a one-second timer that rewrites them all), both under one
# virtual X server, in one run:
#
#   start-up     from just before the start to the main window being mapped
#   first frame  from just before the start to the first drawing into that
#                window that reaches the X server (bench/mapwait.c)
#   memory       resident set (VmRSS) SETTLE seconds after the start
#   processor    user + system time (utime + stime) over IDLE seconds that
#                follow, with nobody touching either window
#   processor with the sky window and the list shown
#                the same of the desktop program with the sky track window
#                (GALAXY 3C selected) and the ALL SATELLITES list open, as
#                bench/desktop_driver.cpp's idle mode opens them
#
# Memory and processor time are the medians of RUNS runs; start-up and first
# frame are the medians over those runs and STARTS more starts that end at the
# first frame, since one start says little on a busy machine. The two programs take turns, and the
# ratios are Skarvel over the minimal program. Skarvel runs in a scratch copy
# of samples/, on a session bus of its own.
#
#   bench/side_by_side.sh [--runs N] [--idle SECONDS] [--settle SECONDS]
#                         [--starts N] [--clock "YYYY-MM-DD HH:MM:SS"]
#                         [--skarvel BINARY] [--driver BINARY]
#
# Defaults: 5 runs, 60 idle seconds, 10 settle seconds, 20 more starts, the
# real clock, and a Release build of Skarvel and of the desktop driver in
# $SKARVEL_SIDE_BUILD (default build-side). For a quick check:
# bench/side_by_side.sh --runs 1 --idle 5
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
runs=5
idle=60
settle=10
starts=20
clock=""""
skarvel=""
driver=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --idle) idle="$2"; shift 2 ;;
    --settle) settle="$2"; shift 2 ;;
    --starts) starts="$2"; shift 2 ;;
    --clock) clock="$2"; shift 2 ;;
    --skarvel) skarvel="$2"; shift 2 ;;
    --driver) driver="$2"; shift 2 ;;
    -h|--help) sed -n '2,31p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "side_by_side: unknown argument \"$1\" (see --help)" >&2; exit 2 ;;
  esac
done
for n in "$runs" "$idle" "$settle"; do
  [[ "$n" =~ ^[0-9]+$ ]] && [ "$n" -gt 0 ] || { echo "side_by_side: --runs, --idle and --settle take whole numbers above 0" >&2; exit 2; }
done
[[ "$starts" =~ ^[0-9]+$ ]] || { echo "side_by_side: --starts takes a whole number" >&2; exit 2; }

"$top/scripts/install-deps.sh" --tests

build="${SKARVEL_SIDE_BUILD:-$top/build-side}"
# The desktop driver (bench/desktop_driver.cpp) is built with the benchmarks.
targets=()
[ -z "$skarvel" ] && targets+=(skarvel)
[ -z "$driver" ] && targets+=(skarvel_desktop_driver)
if [ ${#targets[@]} -gt 0 ]; then
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKARVEL_GUI=ON -DSKARVEL_TESTS=OFF \
        -DSKARVEL_BENCHMARKS=ON >/dev/null
  jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8  # the machine is shared
  cmake --build "$build" -j"$jobs" --target "${targets[@]}" >/dev/null
fi
[ -z "$skarvel" ] && skarvel="$build/skarvel"
[ -z "$driver" ] && driver="$build/bench/skarvel_desktop_driver"
skarvel="$(realpath "$skarvel")"
driver="$(realpath "$driver")"
tools="$build/side-by-side"
mkdir -p "$tools"
# The minimal program gets the optimisation of a Release build, as Skarvel does.
g++ -std=c++20 -O2 -DNDEBUG -fPIC "$top/bench/minimal/minimal.cpp" -o "$tools/minimal" \
    $(pkg-config --cflags --libs Qt6Widgets)
cc -std=c11 -O2 "$top/bench/mapwait.c" -o "$tools/mapwait" -lX11 -lXdamage

work="$(mktemp -d "${TMPDIR:-/tmp}/skarvel-side-XXXXXX")"
xvfb=""
bus=""
running=()
cleanup() {
  for pid in "${running[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "$bus" ] && kill "$bus" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The same virtual X server and session bus for every measurement.
. "$top/bench/session.sh"
StartSession "$work" side_by_side

mkdir "$work/site"
cp "$top/samples/defaults.txt" "$top/samples/tvro.tle" "$work/site/"
skarvel_cmd=("$skarvel")
[ -n "$clock" ] && skarvel_cmd+=(--clock "$clock")
minimal_cmd=("$tools/minimal")
# The driver makes its own scratch copy of the samples, under $work.
sky_cmd=(env TMPDIR="$work" "$driver" idle)
[ -n "$clock" ] && sky_cmd+=(--clock "$clock")

now() { date +%s.%N; }
# Sleeps until the given time (seconds since the epoch, with a fraction).
sleep_until() { local s; s=$(awk -v t="$1" -v n="$(now)" 'BEGIN { d = t - n; print (d > 0 ? d : 0) }'); sleep "$s"; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }  # utime + stime
ticks_per_second=$(getconf CLK_TCK)

# Starts a program in the scratch site, waits for its window to be mapped and
# drawn and prints "PID START MAP_MS FRAME_MS".
start() {
  local name="$1" log="$2"; shift 2
  local t0 out
  t0=$(now)
  out=$(cd "$work/site" && "$tools/mapwait" "$name" 30 "$log" "$@") || {
    echo "side_by_side: $name did not map and draw its window; its output:" >&2; cat "$log" >&2; exit 1; }
  echo "${out%% *} $t0 ${out#* }"
}
stop() {
  kill "$1" 2>/dev/null || true
  # Gone, or a zombie: ended, and waiting only for whoever reaps it.
  for _ in $(seq 200); do
    [ -e "/proc/$1" ] && [ "$(awk '{ sub(/^.*\) /, ""); print $1 }' "/proc/$1/stat" 2>/dev/null)" != Z ] || return 0
    sleep 0.01
  done
  kill -9 "$1" 2>/dev/null || true
}

# One start of each first, unmeasured, so that both find the files they load
# in the page cache.
for prog in skarvel minimal sky; do
  if [ "$prog" = skarvel ]; then read -r wpid _ _ _ < <(start SKARVEL "$work/warm.log" "${skarvel_cmd[@]}")
  elif [ "$prog" = sky ]; then read -r wpid _ _ _ < <(start "ALL SATELLITES" "$work/warm.log" "${sky_cmd[@]}")
  else read -r wpid _ _ _ < <(start MINIMAL "$work/warm.log" "${minimal_cmd[@]}"); fi
  stop "$wpid"
done

declare -A map frame rss cpu
for run in $(seq "$runs"); do
  # The two take turns at starting first; the program with the sky window
  # and the list shown starts last (its start-up is not measured).
  if [ $((run % 2)) -eq 1 ]; then order=(skarvel minimal sky); else order=(minimal skarvel sky); fi
  declare -A pid t0
  for prog in "${order[@]}"; do
    if [ "$prog" = skarvel ]; then read -r p t ms fs < <(start SKARVEL "$work/skarvel.log" "${skarvel_cmd[@]}")
    elif [ "$prog" = sky ]; then read -r p t ms fs < <(start "ALL SATELLITES" "$work/sky.log" "${sky_cmd[@]}")
    else read -r p t ms fs < <(start MINIMAL "$work/minimal.log" "${minimal_cmd[@]}"); fi
    pid[$prog]=$p; t0[$prog]=$t; map[$prog,$run]=$ms; frame[$prog,$run]=$fs
    running+=("$p")
  done
  declare -A before
  for prog in "${order[@]}"; do
    sleep_until "$(awk -v t="${t0[$prog]}" -v s="$settle" 'BEGIN { printf "%.3f", t + s }')"
    if [ "$prog" = sky ] && ! grep -q '^idle: ready$' "$work/sky.log"; then
      echo "side_by_side: the sky track window and the list were not open ${settle} s after the start; the driver's output:" >&2
      cat "$work/sky.log" >&2; exit 1
    fi
    rss[$prog,$run]=$(rss_kib "${pid[$prog]}")
    before[$prog]=$(cpu_ticks "${pid[$prog]}")
  done
  for prog in "${order[@]}"; do
    sleep_until "$(awk -v t="${t0[$prog]}" -v s="$settle" -v i="$idle" 'BEGIN { printf "%.3f", t + s + i }')"
    cpu[$prog,$run]=$(( $(cpu_ticks "${pid[$prog]}") - before[$prog] ))
  done
  for prog in "${order[@]}"; do stop "${pid[$prog]}"; done
  running=()
  printf 'run %d: map %s / %s ms, first frame %s / %s ms, memory %s / %s KiB, processor %s / %s ticks (Skarvel / minimal)\n' \
    "$run" "${map[skarvel,$run]}" "${map[minimal,$run]}" "${frame[skarvel,$run]}" "${frame[minimal,$run]}" \
    "${rss[skarvel,$run]}" "${rss[minimal,$run]}" "${cpu[skarvel,$run]}" "${cpu[minimal,$run]}"
  printf 'run %d: processor with the sky track window and the list shown %s ticks\n' "$run" "${cpu[sky,$run]}"
done

# Start-up alone, more often: start, wait for the first frame, stop.
maps_skarvel=(); maps_minimal=(); frames_skarvel=(); frames_minimal=()
for run in $(seq "$runs"); do
  maps_skarvel+=("${map[skarvel,$run]}"); maps_minimal+=("${map[minimal,$run]}")
  frames_skarvel+=("${frame[skarvel,$run]}"); frames_minimal+=("${frame[minimal,$run]}")
done
for n in $(seq "$starts"); do
  if [ $((n % 2)) -eq 1 ]; then order=(minimal skarvel); else order=(skarvel minimal); fi
  for prog in "${order[@]}"; do
    if [ "$prog" = skarvel ]; then
      read -r p _ ms fs < <(start SKARVEL "$work/skarvel.log" "${skarvel_cmd[@]}"); maps_skarvel+=("$ms"); frames_skarvel+=("$fs")
    else
      read -r p _ ms fs < <(start MINIMAL "$work/minimal.log" "${minimal_cmd[@]}"); maps_minimal+=("$ms"); frames_minimal+=("$fs")
    fi
    running=("$p")
    stop "$p"
    running=()
  done
done
if [ "$starts" -gt 0 ]; then
  echo "map of $starts more starts each: ${maps_skarvel[*]:$runs} / ${maps_minimal[*]:$runs} ms"
  echo "first frame of $starts more starts each: ${frames_skarvel[*]:$runs} / ${frames_minimal[*]:$runs} ms"
fi

median() { tr ' ' '\n' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
values() {
  local -n a=$1
  local prog=$2 out=() r
  if [ "$1" = map ]; then
    if [ "$prog" = skarvel ]; then echo "${maps_skarvel[*]}"; else echo "${maps_minimal[*]}"; fi
    return
  fi
  if [ "$1" = frame ]; then
    if [ "$prog" = skarvel ]; then echo "${frames_skarvel[*]}"; else echo "${frames_minimal[*]}"; fi
    return
  fi
  for r in $(seq "$runs"); do out+=("${a[$prog,$r]}"); done
  echo "${out[*]}"
}

echo
echo "Medians under Xvfb: start-up to map and to first frame of $((runs + starts)) interleaved starts each;"
echo "memory at ${settle} s and processor time over the ${idle} s after it, of $runs runs."
printf '%-32s %12s %12s %8s %8s\n' "" "Skarvel" "minimal" "ratio" "budget"
report() {  # label, array, scale, budget[, the program measured: skarvel by default]
  local s m
  s=$(values "$2" "${5:-skarvel}" | median)
  m=$(values "$2" minimal | median)
  awk -v l="$1" -v s="$s" -v m="$m" -v k="$3" -v b="$4" 'BEGIN {
    r = m > 0 ? s / m : (s > 0 ? 1e9 : 0)
    printf "%-32s %12.2f %12.2f %8.3f %8.2f  %s\n", l, s * k, m * k, r, b, (r <= b ? "met" : "MISSED") }'
}
report "start-up to mapped window (ms)" map 1 1.1
report "start-up to first frame (ms)" frame 1 1.25
report "resident memory (MiB)" rss "$(awk 'BEGIN { print 1 / 1024 }')" 1.15
report "processor time (ms)" cpu "$(awk -v t="$ticks_per_second" 'BEGIN { print 1000 / t }')" 1.0
report "processor, sky and list (ms)" cpu "$(awk -v t="$ticks_per_second" 'BEGIN { print 1000 / t }')" 1.5 sky
