#!/usr/bin/env bash
# Runs a driver script on the samples at a fixed clock and compares what it
# prints, byte for byte, with the saved output beside it. The samples folder's
# own path, which the chooser's lists print, reads @SAMPLES@ in the saved
# output, so that the check holds wherever the tree is.
#   check.sh SKARVEL SAMPLES SCRIPT EXPECTED
set -euo pipefail
skarvel=$1 samples=$2 script=$3 expected=$4
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
here=$(cd "$samples" && pwd -P)
(cd "$here" && TZ=UTC "$skarvel" --headless --clock "2026-08-08 21:00:00" "$script") |
  SAMPLES_DIR="$here" perl -pe 's/\Q$ENV{SAMPLES_DIR}\E/\@SAMPLES\@/g' >"$actual"
if ! cmp -s "$expected" "$actual"; then
  diff -u "$expected" "$actual" | head -60
  echo "the driver's output differs from $expected" >&2
  exit 1
fi
