#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building and running Skarvel need, and
# with --tests also those that only the tests, the benchmarks, the fuzzing,
# the sanitizer run, the screenshots and the packaging need; leaves alone
# those already there. Uses sudo when not run as root.
#
#   scripts/install-deps.sh            what scripts/run.sh needs
#   scripts/install-deps.sh --tests    and what scripts/test.sh and .ci/run need
set -euo pipefail

# Building and running.
packages=(
  cmake            # the build
  g++              # the compiler
  make             # cmake's generator
  pkgconf          # finds ERFA and libxcb
  qt6-base-dev     # the desktop view
  libfontconfig-dev  # the view resolves its faces to font files
  libxcb1-dev      # the program tries the X display before Qt starts
  liberfa-dev      # the sun's direction and the sidereal times
  tzdata           # the zone database
  libcairo2-dev       # the pointing sheet's PDF
  fonts-dejavu-core   # the pointing sheet's type, DejaVu Sans
  libcurl4-openssl-dev  # the fetch library's HTTP client (CelesTrak's GP service)
  ca-certificates     # the certificate authorities HTTPS is verified against
  nlohmann-json3-dev  # the OMM JSON reader and writer
  libpugixml-dev      # the OMM XML reader and writer
  libhamlib-dev       # the rotator API that drives the dish
)

# The tests, benchmarks, fuzzing, sanitizers, screenshots and packaging only.
test_packages=(
  libgtest-dev     # the tests
  libgmock-dev     # the tests
  libbenchmark-dev # bench/
  clang            # the fuzz targets (libFuzzer)
  libclang-rt-14-dev  # clang's sanitizer and libFuzzer runtimes
  clang-format     # scripts/format.sh --check
  xvfb             # the screenshots and the desktop measurements
  xauth            # xvfb-run
  libx11-dev       # bench/mapwait.c
  libxdamage-dev   # bench/mapwait.c: the first frame drawn
  dbus-daemon      # bench/session.sh: a session bus for the desktop runs
  dpkg-dev         # scripts/package-test.sh builds the Debian package
  file             # scripts/package-test.sh
  desktop-file-utils  # scripts/package-test.sh checks the desktop entry
  man-db           # scripts/package-test.sh checks the manual page
  groff-base       # scripts/package-test.sh: man's formatter
  python3-sgp4     # tests/propagation/make_*.py make the SGP4 reference tables
  poppler-utils       # the tests read the sheet back with pdftotext and pdfinfo
  openssl             # the fetch tests' HTTPS server (s_server) and its certificates
  libhamlib-utils     # rotctld, which the rotator tests start on the loopback address
  locales             # the rotator tests' decimal-comma locale, de_DE.UTF-8 (made below)
  openbox             # scripts/window_fit.sh: a window manager that frames and resizes the windows
  xdotool             # scripts/window_fit.sh: finds the windows and asks for their sizes
  x11-utils           # scripts/window_fit.sh: xwininfo and xprop measure them
)

tests=""
case "${1:-}" in
  --tests) packages+=("${test_packages[@]}"); tests=1 ;;
  "") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The one locale the tests need beyond C, made alone (localedef), leaving the
# system's chosen locales (/etc/locale.gen) as they are.
if [ -n "$tests" ] && ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  echo "Generating the de_DE.UTF-8 locale"
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
