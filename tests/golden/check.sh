#!/usr/bin/env bash
# Runs a driver script on the samples at a fixed clock and compares what it
# prints, byte for byte, with the saved output beside it.
#   check.sh SKARVEL SAMPLES SCRIPT EXPECTED
set -euo pipefail
skarvel=$1 samples=$2 script=$3 expected=$4
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
# The chooser shows the folder it starts in: print it as SAMPLES wherever the
# tree is checked out.
samples=$(cd "$samples" && pwd -P)
(cd "$samples" && TZ=UTC "$skarvel" --headless --clock "2026-08-08 21:00:00" "$script") |
  sed "s|$samples|SAMPLES|g" >"$actual"
if ! cmp -s "$expected" "$actual"; then
  diff -u "$expected" "$actual" | head -60
  echo "the driver's output differs from $expected" >&2
  exit 1
fi
