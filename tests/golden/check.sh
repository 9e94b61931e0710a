#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a driver script on the samples at a fixed clock, with the virtual
# computer's zone ZONE (the TZ variable), and compares what it prints, byte for
# byte, with the saved output beside it. The samples folder's own path, which
# the chooser's lists print, reads @SAMPLES@ in the saved output, so that the
# check holds wherever the tree is.
#   check.sh SKARVEL SAMPLES SCRIPT EXPECTED ZONE [MARK OFFSET]
# Without MARK the driver must not warn that the offset differs from the
# computer's. With MARK it must say MARK, and its output is the saved one with
# a line kivtime.deltim!=MARK after each line kivtime.deltim=OFFSET (while the
# offset of the file is in use) and nowhere else; those lines are taken out
# before the comparison.
set -euo pipefail
skarvel=$1 samples=$2 script=$3 expected=$4 zone=$5 mark=${6-} offset=${7-}
actual=$(mktemp) err=$(mktemp)
trap 'rm -f "$actual" "$err"' EXIT
here=$(cd "$samples" && pwd -P)
(cd "$here" && TZ=$zone "$skarvel" --headless --clock "2026-08-08 21:00:00" "$script" 2>"$err") |
  SAMPLES_DIR="$here" perl -pe 's/\Q$ENV{SAMPLES_DIR}\E/\@SAMPLES\@/g' >"$actual"
cat "$err" >&2
if [ -z "$mark" ]; then
  if grep -q "this computer's clock runs at" "$err"; then
    echo "the driver warns of an offset that differs from the computer's (TZ=$zone)" >&2
    exit 1
  fi
else
  grep -qxF -- "$mark" "$err" || { echo "the driver does not say: $mark" >&2; exit 1; }
  # Takes each mark out after its offset line; stops at a line out of place.
  MARK="kivtime.deltim!=$mark" OFFSET="kivtime.deltim=$offset" perl -ne '
    BEGIN { $after = 0; $marks = 0 }
    chomp;
    if ($after) {
      $_ eq $ENV{MARK} or die "line $.: $ENV{OFFSET} without the mark\n";
      $after = 0; $marks++; next;
    }
    /^kivtime\.deltim!=/ and die "line $.: a mark of kivtime.deltim out of place: $_\n";
    $after = $_ eq $ENV{OFFSET};
    print "$_\n";
    END { $marks > 0 or die "kivtime.deltim is never marked\n" }' "$actual" >"$actual.kept"
  mv "$actual.kept" "$actual"
fi
if ! cmp -s "$expected" "$actual"; then
  diff -u "$expected" "$actual" | head -60
  echo "the driver's output differs from $expected" >&2
  exit 1
fi
