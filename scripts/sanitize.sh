#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Skarvel, its desktop view and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test, the view's on the offscreen
# platform. Any report stops the test that made it, and the run fails. GCC leaves the check of double-to-integer
# conversions out of "undefined", so it is asked for by name.
#
# The build directory is build-asan, or $SKARVEL_ASAN_BUILD; further
# arguments go to ctest (for example -R Catalogue).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKARVEL_ASAN_BUILD:-$top/build-asan}"

"$top/scripts/install-deps.sh" --tests
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSKARVEL_SANITIZE=address,undefined,float-cast-overflow \
  -DSKARVEL_GUI=ON -DSKARVEL_BENCHMARKS=OFF -DSKARVEL_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}"
# The system libraries' own leaks are suppressed by name, nothing of ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$top/tests/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
