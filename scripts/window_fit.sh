#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the windows Skarvel added, SKY TRACK and ALL SATELLITES, fit the
# screen and can be resized, under a virtual X server with a window manager
# (openbox), on two screens: 1366x768 at scale 1 and 1600x1200 at
# QT_SCALE_FACTOR=2. On each, Skarvel starts on the sample files at a fixed
# --clock and opens the two windows from the main window's menus (--open); then
# for each window:
#   - its frame lies wholly on the screen, at the size it opened at;
#   - it covers none of the main window where the screen has room beside it;
#   - it takes a smaller size, and then a larger one, when the window manager
#     asks for them.
# Prints one line per check and exits 1 when any fails.
# SKARVEL_BUILD names the build directory (default: build).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKARVEL_BUILD:-$top/build}"

# The checks on one screen, inside the virtual X server: run as
# window_fit.sh --inside WIDTH HEIGHT SCALE.
if [ "${1:-}" = "--inside" ]; then
  width=$2 height=$3 scale=$4
  failed=0
  say() { printf '%s x %s at scale %s: %s\n' "$width" "$height" "$scale" "$*"; }
  fail() { say "FAIL: $*"; failed=1; }
  openbox >/dev/null 2>&1 &
  wm=$!
  # Until the window manager runs: one that starts later places the windows
  # it finds anew.
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.2
  done
  scratch="$(mktemp -d)"
  cp "$top/samples/defaults.txt" "$top/samples/tvro.tle" "$scratch/"
  cd "$scratch"
  TZ=EST5 QT_SCALE_FACTOR="$scale" QT_QPA_PLATFORM=xcb \
    "$build/skarvel" --clock "2026-08-08 21:00:00" --open gosky,goallsats >"$scratch/log" 2>&1 &
  app=$!
  trap 'kill $app $wm 2>/dev/null || true; rm -rf "$scratch"' EXIT

  # A window by its title, within 20 s.
  find_window() {
    local id="" tries=0
    while [ -z "$id" ] && [ $tries -lt 40 ]; do
      id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)"
      [ -n "$id" ] || sleep 0.5
      tries=$((tries + 1))
    done
    echo "$id"
  }
  # x y width height of a window's client area, on the screen.
  geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
  }
  # left right top bottom of the window manager's frame around it.
  extents() {
    local e
    e="$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')"
    echo "${e:-0 0 0 0}"
  }
  # x0 y0 x1 y1 of a window's frame.
  frame() {
    local x y w h l r t b
    read -r x y w h < <(geometry "$1")
    read -r l r t b < <(extents "$1")
    echo $((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))
  }

  main="$(find_window SKARVEL)"
  [ -n "$main" ] || { fail "the main window did not open"; cat "$scratch/log"; exit 1; }
  sleep 3  # the new windows open a second after the start, and fill
  read -r mx0 my0 mx1 my1 < <(frame "$main")
  for title in "SKY TRACK" "ALL SATELLITES"; do
    id="$(find_window "$title")"
    if [ -z "$id" ]; then
      fail "$title did not open"
      continue
    fi
    read -r x0 y0 x1 y1 < <(frame "$id")
    if [ "$x0" -ge 0 ] && [ "$y0" -ge 0 ] && [ "$x1" -le "$width" ] && [ "$y1" -le "$height" ]; then
      say "$title opens on the screen: its frame $x0,$y0 to $x1,$y1"
    else
      fail "$title opens off the screen: its frame $x0,$y0 to $x1,$y1"
    fi
    # Room beside the main window: right or left of it, below or above.
    w=$((x1 - x0)) h=$((y1 - y0))
    room=0
    { [ $((width - mx1)) -ge "$w" ] || [ "$mx0" -ge "$w" ] ||
      [ $((height - my1)) -ge "$h" ] || [ "$my0" -ge "$h" ]; } && room=1
    overlap_w=$(( (x1 < mx1 ? x1 : mx1) - (x0 > mx0 ? x0 : mx0) ))
    overlap_h=$(( (y1 < my1 ? y1 : my1) - (y0 > my0 ? y0 : my0) ))
    covers=0
    [ "$overlap_w" -gt 0 ] && [ "$overlap_h" -gt 0 ] && covers=$((overlap_w * overlap_h))
    if [ "$room" = 1 ] && [ "$covers" -gt 0 ]; then
      fail "$title covers $covers pixels of the main window, though there is room beside it"
    else
      say "$title covers $covers pixels of the main window (room beside it: $room)"
    fi
    # Smaller, then larger again (by less than it shrank, so that it stays
    # on the screen).
    read -r _ _ cw ch < <(geometry "$id")
    for size in "$((cw * 4 / 5)) $((ch * 4 / 5))" "$((cw * 4 / 5 + 60)) $((ch * 4 / 5 + 40))"; do
      read -r want_w want_h <<<"$size"
      xdotool windowsize "$id" "$want_w" "$want_h"
      sleep 1
      read -r _ _ got_w got_h < <(geometry "$id")
      if [ $((got_w - want_w)) -le 2 ] && [ $((want_w - got_w)) -le 2 ] &&
         [ $((got_h - want_h)) -le 2 ] && [ $((want_h - got_h)) -le 2 ]; then
        say "$title takes ${want_w}x${want_h}"
      else
        fail "$title asked for ${want_w}x${want_h} keeps ${got_w}x${got_h}: it cannot be resized"
      fi
    done
  done
  exit $failed
fi

"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target skarvel
status=0
for screen in "1366 768 1" "1600 1200 2"; do
  read -r w h s <<<"$screen"
  xvfb-run -a -s "-screen 0 ${w}x${h}x24 -dpi 96" "$0" --inside "$w" "$h" "$s" || status=1
done
exit $status
