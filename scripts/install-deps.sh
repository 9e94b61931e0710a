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
          libhamlib-dev     # the rotator API that drives the dish
          libhamlib-utils   # rotctld, which the rotator tests start on the loopback address
          locales           # de_DE.UTF-8 for the tests of numbers under a decimal-comma locale
          )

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
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  echo "Generating the de_DE.UTF-8 locale"
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
