#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Formats every C and C++ source file of the tree with its
# .clang-format; with --check, changes nothing and fails when a file is not
# formatted. Tables keep their one-row-a-line layout between
# "// clang-format off" and "// clang-format on".
set -euo pipefail
cd "$(dirname "$0")/.."
# The sources of the tree, whether or not git is there to list them; build
# folders are not sources.
mapfile -t files < <(find . \( -name .git -o -name 'build*' \) -prune -o \
                       -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print | sort)
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run --Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
