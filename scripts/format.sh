#!/usr/bin/env bash
# Formats every C and C++ source file git tracks with the tree's
# .clang-format; with --check, changes nothing and fails when a file is not
# formatted. Tables keep their one-row-a-line layout between
# "// clang-format off" and "// clang-format on".
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.h' '*.cpp' '*.c')
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run --Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
