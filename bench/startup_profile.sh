#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts the instructions that Skarvel and the minimal Qt 6 program of
# bench/side_by_side.sh run from their start to the map of their window and
# to their first frame, under callgrind, which counts the same on a busy
# machine as on an idle one. The map is the first call of xcb_map_window, the
# first frame the first image put to the X server after it (xcb_shm_put_image
# or xcb_put_image); callgrind writes the main thread's profile up to each,
# kept in DIR for callgrind_annotate:
#
#   DIR/skarvel.1-01   start to map
#   DIR/skarvel.2-01   map to first frame
#   DIR/skarvel-02 ... the other threads (the picture's, Qt's own), from
#                      their start to the end of the profile
#   DIR/minimal.*      the same for the minimal program
#
# The figures are the main thread's, which the first frame waits for; the
# other threads' are listed below them.
#
#   bench/startup_profile.sh [--skarvel BINARY] [--dir DIR] [--clock "YYYY-MM-DD HH:MM:SS"]
#
# Default: a RelWithDebInfo build in build (symbols for the profile), the
# profiles in build/startup-profile, the real clock.
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
skarvel=""
dir=""
clock=""
while [ $# -gt 0 ]; do
  case "$1" in
    --skarvel) skarvel="$2"; shift 2 ;;
    --dir) dir="$2"; shift 2 ;;
    --clock) clock="$2"; shift 2 ;;
    -h|--help) sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "startup_profile: unknown argument \"$1\" (see --help)" >&2; exit 2 ;;
  esac
done
command -v valgrind >/dev/null || { echo "startup_profile: valgrind is needed (apt-get install valgrind)" >&2; exit 2; }

if [ -z "$skarvel" ]; then
  jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8  # the machine is shared
  cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$top/build" -j"$jobs" --target skarvel >/dev/null
  skarvel="$top/build/skarvel"
fi
skarvel="$(realpath "$skarvel")"
dir="$(realpath -m "${dir:-$top/build/startup-profile}")"
mkdir -p "$dir"
g++ -std=c++20 -O2 -DNDEBUG -fPIC "$top/bench/minimal/minimal.cpp" -o "$dir/minimal-program" \
    $(pkg-config --cflags --libs Qt6Widgets)

work="$(mktemp -d "${TMPDIR:-/tmp}/skarvel-profile-XXXXXX")"
xvfb=""
bus=""
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  [ -n "$bus" ] && kill "$bus" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The same virtual X server and session bus for every measurement.
. "$top/bench/session.sh"
StartSession "$work" startup_profile
mkdir "$work/site"
cp "$top/samples/defaults.txt" "$top/samples/tvro.tle" "$work/site/"

# Runs one program under callgrind until its first frame; prints the
# instructions to the map and from the map to the first frame.
profile() {
  local name="$1"; shift
  rm -f "$dir/$name" "$dir/$name".*
  (cd "$work/site" && exec valgrind --tool=callgrind --callgrind-out-file="$dir/$name" \
      --separate-threads=yes \
      --dump-before=xcb_map_window --dump-before=xcb_shm_put_image --dump-before=xcb_put_image \
      "$@" >"$dir/$name.log" 2>&1) &
  program=$!
  for _ in $(seq 1200); do [ -s "$dir/$name.2-01" ] && break; sleep 0.1; done
  sleep 0.5  # the other threads' profiles of the same dump
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=""
  [ -s "$dir/$name.2-01" ] || { echo "startup_profile: $name drew no frame in 120 s; its output:" >&2; cat "$dir/$name.log" >&2; exit 1; }
  local a b
  a=$(awk '/^summary:|^totals:/ { print $2; exit }' "$dir/$name.1-01")
  b=$(awk '/^summary:|^totals:/ { print $2; exit }' "$dir/$name.2-01")
  echo "$a $b"
}
# The instructions of the threads other than the main one, per thread.
others() {
  local f
  for f in "$dir/$1"-[0-9][0-9]; do
    [ "${f##*-}" = 01 ] && continue
    awk -v t="${f##*-}" '/^summary:|^totals:/ { printf " %s: %.1f M", t, $2 / 1e6; exit }' "$f"
  done
}

skarvel_cmd=("$skarvel")
[ -n "$clock" ] && skarvel_cmd+=(--clock "$clock")
read -r s_map s_frame < <(profile skarvel "${skarvel_cmd[@]}")
read -r m_map m_frame < <(profile minimal "$dir/minimal-program")

echo "Instructions of the main thread (callgrind) under Xvfb; profiles in $dir"
awk -v sm="$s_map" -v sf="$s_frame" -v mm="$m_map" -v mf="$m_frame" 'BEGIN {
  printf "%-28s %14s %14s %8s\n", "", "Skarvel", "minimal", "ratio"
  printf "%-28s %14.1f %14.1f %8.3f\n", "start to map (M)", sm / 1e6, mm / 1e6, sm / mm
  printf "%-28s %14.1f %14.1f %8.3f\n", "map to first frame (M)", sf / 1e6, mf / 1e6, sf / mf
  printf "%-28s %14.1f %14.1f %8.3f\n", "start to first frame (M)", (sm + sf) / 1e6, (mm + mf) / 1e6, (sm + sf) / (mm + mf)
}'
echo "other threads, whole profile: Skarvel$(others skarvel); minimal$(others minimal)"
