#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Skarvel and starts it on the shipped sample site and element sets.
# Extra arguments go to skarvel (for example --headless, or --clock "...").
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
# The tests and benchmarks are configured only where their libraries are
# (scripts/install-deps.sh --tests installs them); only skarvel is built.
with_tests=OFF
if [ "$(dpkg-query -W -f='${Status}\n' libgtest-dev libgmock-dev libbenchmark-dev 2>/dev/null |
        grep -c "install ok installed")" -eq 3 ]; then
  with_tests=ON
fi
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSKARVEL_TESTS="$with_tests" -DSKARVEL_BENCHMARKS="$with_tests" >/dev/null
cmake --build "$top/build" -j"$(nproc)" --target skarvel
cd "$top/samples"
exec "$top/build/skarvel" "$@"
