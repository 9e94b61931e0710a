#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, testing and running Skarvel need,
# leaving alone those already there. Uses sudo when not run as root.
set -euo pipefail

packages=(cmake g++ make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
          clang clang-format xvfb xauth
          dpkg-dev file desktop-file-utils man-db groff-base libfontconfig-dev
          libx11-dev libxcb1-dev libxdamage-dev dbus-daemon
          liberfa-dev pkgconf tzdata libclang-rt-14-dev
          openbox    # scripts/window_fit.sh: a window manager that frames and resizes the windows
          xdotool    # scripts/window_fit.sh: finds the windows and asks for their sizes
          x11-utils  # scripts/window_fit.sh: xwininfo and xprop measure them
          )

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
