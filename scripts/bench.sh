#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs the core benchmarks (Google Benchmark; never part of the test
# run): one virtual second of the whole system, the 299-entry element-set
# read, tlefld, orbcalc, calcaim, a date pattern, Val, number-to-text, the
# time zone lookups, the SGP4/SDP4 propagator (--benchmark_filter=Sgp4), the
# magnetic model, the sky track and plan, the sun outage search, the day's
# shadow times and the pointing sheet.
# Release build, no desktop view, no tests, in $SKARVEL_BENCH_BUILD (default
# build-bench). Arguments go to the benchmark program, for example
#   scripts/bench.sh --benchmark_filter=OneVirtualSecond --benchmark_repetitions=5
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${SKARVEL_BENCH_BUILD:-$top/build-bench}"
"$top/scripts/install-deps.sh" --tests
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKARVEL_GUI=OFF -DSKARVEL_TESTS=OFF \
      -DSKARVEL_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target skarvel_bench
exec "$build/bench/skarvel_bench" "$@"
