#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the sky track window's first show in the desktop program: from the
# user's choice of SKY > SKY TRACK in the main window (GALAXY 3C, the third
# entry of the samples, selected) to the sky window's first frame with its
# plot at the X server, as bench/desktop_driver.cpp measures it, once in each
# of RUNS processes (the first show in a process is what the user waits
# for), under one virtual X server and session bus. Prints each run, then the
# median, minimum and maximum of the total and of each part, against the
# budget of 30 ms for the total's median:
#
#   model      the model's call: the window loaded with its computations
#              (ShowSky: the day's track and plan, the outages, the figures
#              of now), and its focus
#   widgets    the window's widgets made and filled from the model
#   paint      the first frame painted and flushed to the X server
#   rest       the remainder: waiting for the X server's expose and the event
#              loop (wait), and one round trip that the server answers once it
#              has executed the frame's image put (roundtrip)
#
#   bench/sky_first_show.sh [--runs N] [--clock "YYYY-MM-DD HH:MM:SS"] [--real-clock]
#                           [NAME=DRIVER...]
#
# Defaults: 21 runs, the screenshots' clock (2026-08-08 21:00:00, a day after
# the samples' epochs), and the driver of a Release build in
# $SKARVEL_SIDE_BUILD (default build-side, as bench/side_by_side.sh builds it).
# Given several drivers (skarvel_desktop_driver of other builds, for the
# figures before and after a change), they take turns in a rotating order
# and each gets its own figures.
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
runs=21
clock="2026-08-08 21:00:00"
names=()
drivers=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --clock) clock="$2"; shift 2 ;;
    --real-clock) clock=""; shift ;;
    -h|--help) sed -n '2,29p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *=*) names+=("${1%%=*}"); drivers+=("$(realpath "${1#*=}")"); shift ;;
    *) echo "sky_first_show: unknown argument \"$1\" (see --help)" >&2; exit 2 ;;
  esac
done
[[ "$runs" =~ ^[0-9]+$ ]] && [ "$runs" -gt 0 ] || { echo "sky_first_show: --runs takes a whole number above 0" >&2; exit 2; }

"$top/scripts/install-deps.sh" --tests

if [ ${#drivers[@]} -eq 0 ]; then
  build="${SKARVEL_SIDE_BUILD:-$top/build-side}"
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKARVEL_GUI=ON -DSKARVEL_TESTS=OFF \
        -DSKARVEL_BENCHMARKS=ON >/dev/null
  jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8  # the machine is shared
  cmake --build "$build" -j"$jobs" --target skarvel_desktop_driver >/dev/null
  names=(Skarvel)
  drivers=("$(realpath "$build/bench/skarvel_desktop_driver")")
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/skarvel-skyshow-XXXXXX")"
xvfb=""
bus=""
cleanup() {
  [ -n "$bus" ] && kill "$bus" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$top/bench/session.sh"
StartSession "$work" sky_first_show
export TMPDIR="$work"  # the drivers' scratch copies of the samples

args=(first-show)
[ -n "$clock" ] && args+=(--clock "$clock")
measure() {  # driver
  local out
  out=$("$1" "${args[@]}" 2>"$work/driver.log") || {
    echo "sky_first_show: $1 failed:" >&2; cat "$work/driver.log" >&2; exit 1; }
  echo "$out"
}

# One run of each first, unmeasured, so that every measured one finds the
# files it loads in the page cache.
for d in "${drivers[@]}"; do measure "$d" >/dev/null; done
parts=(total model widgets paint rest wait roundtrip)
declare -A values
count=${#drivers[@]}
for run in $(seq "$runs"); do
  for k in $(seq 0 $((count - 1))); do
    i=$(( (run + k) % count ))  # a rotating order
    line=$(measure "${drivers[$i]}")
    printf 'run %d%s: %s\n' "$run" "$([ "$count" -gt 1 ] && echo " ${names[$i]}")" "${line#first-show }"
    for p in "${parts[@]}"; do
      v=$(tr ' ' '\n' <<<"$line" | awk -F= -v k="$p" '$1 == k { print $2 }')
      [ -n "$v" ] || { echo "sky_first_show: no $p in \"$line\"" >&2; exit 1; }
      values[$i,$p]+="$v "
    done
  done
done

stats() {  # values: median, minimum, maximum
  tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '
    { v[NR] = $1 }
    END { printf "%.2f %.2f %.2f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1], v[NR] }'
}
for i in $(seq 0 $((count - 1))); do
  echo
  echo "The sky track window's first show${names[$i]:+ (${names[$i]})}, ms, of $runs runs (${clock:-the real clock}):"
  printf '%-12s %9s %9s %9s\n' "" median minimum maximum
  for p in "${parts[@]}"; do
    label=$p
    if [ "$p" = wait ] || [ "$p" = roundtrip ]; then label="  $p"; fi
    read -r med lo hi <<<"$(stats "${values[$i,$p]}")"
    printf '%-12s %9s %9s %9s\n' "$label" "$med" "$lo" "$hi"
  done
  read -r med _ _ <<<"$(stats "${values[$i,total]}")"
  awk -v m="$med" 'BEGIN { printf "budget: the median total <= 30 ms: %.2f ms, %s\n", m, (m <= 30 ? "met" : "MISSED") }'
done
