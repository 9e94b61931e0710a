#!/usr/bin/env bash
# Runs a driver script on the samples at a fixed clock and compares what it
# prints, byte for byte, with the saved output beside it. The saved output
# names the samples directory @SAMPLES@, wherever the checkout is.
#   check.sh SKARVEL SAMPLES SCRIPT EXPECTED
set -euo pipefail
skarvel=$1 samples=$2 script=$3 expected=$4
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
here=$(cd "$samples" && pwd -P)
(cd "$samples" && TZ=UTC "$skarvel" --headless --clock "2026-08-08 21:00:00" "$script") |
  sed "s|=${here//|/\\|}\$|=@SAMPLES@|" >"$actual"
if ! cmp -s "$expected" "$actual"; then
  diff -u "$expected" "$actual" | head -60
  echo "the driver's output differs from $expected" >&2
  exit 1
fi
