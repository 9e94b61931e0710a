#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Skarvel, its desktop view and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test, the view's on the offscreen
# platform. Any report stops the test that made it, and the run fails. GCC leaves the check of double-to-integer
# conversions out of "undefined", so it is asked for by name.
#
# The build directory is build-asan, or $SKARVEL_ASAN_BUILD; further
# arguments go to ctest (for example -R Catalogue).
#
# The desktop view on a real X display, under the same sanitizers, runs from
# the build directory with strict_string_checks left out of ASAN_OPTIONS:
#
#   ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
#   LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
#   UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
#     (cd samples && ../build-asan/skarvel)
#
# strict_string_checks makes every string function check its whole argument
# up to a terminating NUL; libxkbcommon-x11, which Qt's xcb platform loads to
# read the keyboard, calls strndup on a buffer that holds no NUL within its
# length (which strndup allows), and the check aborts the program at its
# start, before any of Skarvel's code runs. The offscreen platform of the
# tests never loads it, so they keep the check. On a display libdbus's own
# kilobyte is suppressed by tests/lsan.supp.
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
# The rotator's and the fetch's tests run against real servers on real time,
# which the sanitizers slow several times over: a test that fails is run
# once more, and ctest's log names every such test, so that a race is seen
# and mended rather than hidden.
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$(nproc)" \
  --repeat until-pass:2 "$@"
