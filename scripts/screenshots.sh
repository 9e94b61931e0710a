#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Skarvel under a virtual X server at a fixed local time on the sample
# files and saves a picture of each window, reached through the menus as a
# user reaches it, into docs/: main.png, allsats.png, track.png, time.png and sky.png (the sky
# track window for GALAXY 3C, inclined 3.9 degrees); the two new windows also at their
# smallest size (allsats-small.png, sky-small.png) and at QT_SCALE_FACTOR=2 on a 1600x1200
# screen (allsats-scale2.png, sky-scale2.png); health.png, the main window 137 days
# later, its element set marked stale; and sheet.png, the pointing sheet for GALAXY 3C and an
# offset dish of 22.3 degrees as the headless driver writes it, on A4, made a picture with
# pdftoppm.
# SKARVEL_BUILD names the build directory (default: build).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKARVEL_BUILD:-$top/build}"
"$top/scripts/install-deps.sh" --tests
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target skarvel
mkdir -p "$top/docs"
cd "$top/samples"
# The sample defaults.txt follows the computer's zone; the pictures are taken
# on one five hours behind UTC (EST), whatever this machine's zone; on a screen wide enough
# for the sky track window at its layout size.
TZ=EST5 QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1400x1050x24 -dpi 96" \
  "$build/skarvel" --clock "2026-08-08 21:00:00" --screenshots "$top/docs"
# The element set's age marked: the same samples 137 days on.
aged="$(mktemp -d)"
sheet="$(mktemp -d)"
trap 'rm -rf "$aged" "$sheet"' EXIT
TZ=EST5 QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  "$build/skarvel" --clock "2026-12-23 21:00:00" --screenshots "$aged"
cp "$aged/main.png" "$top/docs/health.png"
# The new windows at scale 2, as they open on a 1600x1200 screen.
scaled="$(mktemp -d)"
trap 'rm -rf "$aged" "$sheet" "$scaled"' EXIT
TZ=EST5 QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1200x24 -dpi 96" \
  "$build/skarvel" --clock "2026-08-08 21:00:00" --screenshots "$scaled"
cp "$scaled/allsats.png" "$top/docs/allsats-scale2.png"
cp "$scaled/sky.png" "$top/docs/sky-scale2.png"
# The pointing sheet, from the driver's own output.
printf 'value KIVTLE.VScroll1 3\nwait 2\nclick KIVTLE.gosky\ntext sky.OFFSET 22.3\nsave KIVTLE.PRINTSHEET %s\n' \
  "$sheet/sheet.pdf" | TZ=EST5 PAPERSIZE=a4 "$build/skarvel" --headless --clock "2026-08-08 21:00:00"
pdftoppm -png -r 90 -singlefile "$sheet/sheet.pdf" "$top/docs/sheet"
ls -l "$top/docs"/health.png "$top/docs"/main.png "$top/docs"/allsats.png "$top/docs"/track.png \
  "$top/docs"/time.png "$top/docs"/sky.png "$top/docs"/sheet.png "$top/docs"/allsats-small.png \
  "$top/docs"/sky-small.png "$top/docs"/allsats-scale2.png "$top/docs"/sky-scale2.png
