#!/usr/bin/env bash
# Runs a driver script on the samples at a fixed clock and compares what it
# prints, byte for byte, with the saved output beside it. The one text that
# depends on where the repository stands, the chooser's directory (the
# samples folder itself), is compared as that folder's place, whatever path
# leads to it.
#   check.sh SKARVEL SAMPLES SCRIPT EXPECTED
set -euo pipefail
skarvel=$1 samples=$2 script=$3 expected=$4
actual=$(mktemp) saved=$(mktemp)
trap 'rm -f "$actual" "$saved"' EXIT
here=$(cd "$samples" && pwd -P)
(cd "$samples" && TZ=UTC "$skarvel" --headless --clock "2026-08-08 21:00:00" "$script") |
  sed "s#^KIVTLE\.Dir1=${here//#/\\#}\$#KIVTLE.Dir1=<samples folder>#" >"$actual"
sed 's#^KIVTLE\.Dir1=/.*/samples$#KIVTLE.Dir1=<samples folder>#' "$expected" >"$saved"
if ! cmp -s "$saved" "$actual"; then
  diff -u "$saved" "$actual" | head -60
  echo "the driver's output differs from $expected" >&2
  exit 1
fi
