#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Skarvel and starts it on the shipped sample site and element sets.
# Extra arguments go to skarvel (for example --headless, or --clock "...").
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j"$(nproc)" --target skarvel
cd "$top/samples"
exec "$top/build/skarvel" "$@"
