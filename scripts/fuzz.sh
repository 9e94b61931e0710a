#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for SECONDS seconds (default 60)
# from its seed corpus in fuzz/corpus/. Any crash, sanitizer report, leak,
# time-out or broken check fails the run; the input that did it is kept in
# the build directory's fuzz-artifacts/ and named in the output.
#
#   scripts/fuzz.sh [--ci] [SECONDS] [TARGET...]   TARGET: catalogue catalogue_file list_input numbers format driver
#                                                  time_zone propagator
#
# Without --ci the run explores: it goes on from the inputs earlier runs
# found (kept in the build directory's fuzz-corpus/), with a random seed.
# With --ci, as CI runs it, each target first replays every input of its seed
# corpus once, then fuzzes from the seeds alone with the fixed seed 1, so that
# a run never turns red by chance on a commit that did not cause it.
#
# The build directory is build-fuzz, or $SKARVEL_FUZZ_BUILD.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
ci=0
if [ "${1:-}" = "--ci" ]; then
  ci=1
  shift
fi
seconds="${1:-60}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(catalogue catalogue_file list_input numbers format driver time_zone propagator)
build="${SKARVEL_FUZZ_BUILD:-$top/build-fuzz}"
case "$build" in /*) ;; *) build="$(pwd)/$build" ;; esac

"$top/scripts/install-deps.sh" --tests
cmake -S "$top" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSKARVEL_FUZZ=ON -DSKARVEL_TESTS=OFF -DSKARVEL_BENCHMARKS=OFF -DSKARVEL_GUI=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=()
for t in "${targets[@]}"; do
  seeds="$top/fuzz/corpus/$t"
  corpus="$build/fuzz-corpus/$t"      # what the run adds to the seeds
  artifacts="$build/fuzz-artifacts/$t"
  log="$build/fuzz-$t.log"
  options=(-timeout=20 -rss_limit_mb=2048 -max_len=8192 -artifact_prefix="$artifacts/")
  if [ "$ci" = 1 ]; then
    # The seeds alone, each once: a seed that fails names itself.
    rm -rf "$corpus"
    mkdir -p "$corpus" "$artifacts"
    echo "== fuzz_$t: replaying $(find "$seeds" -type f | wc -l) seeds"
    if ! find "$seeds" -type f -print0 | sort -z |
         xargs -0 "$build/fuzz/fuzz_$t" "${options[@]}" -runs=1 >"$log.replay" 2>&1; then
      echo "fuzz_$t FAILED on a seed; the end of $log.replay:"
      tail -n 40 "$log.replay"
      failed+=("$t")
      continue
    fi
    options+=(-seed=1)
  else
    mkdir -p "$corpus" "$artifacts"
  fi
  echo "== fuzz_$t for ${seconds}s"
  # New inputs go to the first corpus directory, so the seeds stay as they are.
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" "${options[@]}" -print_final_stats=1 \
       "$corpus" "$seeds" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
  else
    echo "fuzz_$t FAILED; the end of $log:"
    tail -n 40 "$log"
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/fuzz-artifacts/)"
  exit 1
fi
echo "fuzzing clean: ${targets[*]}"
