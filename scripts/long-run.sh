#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The long run: the headless driver through 63 days of virtual time across a
# year end and a 29 February, checked every simulated hour, with resident
# memory at the end within 1 MiB of the first hour's. Prints its time and
# memory. It takes about a minute and a half in this release build.
#
# The build directory is build (the one scripts/test.sh uses), or
# $SKARVEL_LONG_RUN_BUILD.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKARVEL_LONG_RUN_BUILD:-$top/build}"

"$top/scripts/install-deps.sh" --tests
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target skarvel_tests
SKARVEL_LONG_RUN=1 "$build/tests/skarvel_tests" --gtest_filter='LongRun.*' --gtest_brief=1
