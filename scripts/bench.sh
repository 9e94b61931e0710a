#!/usr/bin/env bash
# Builds and runs the core benchmarks (never part of the test run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSKARVEL_GUI=OFF -DSKARVEL_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target skarvel_bench
exec build-bench/bench/skarvel_bench "$@"
