#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a driver script on the samples at a fixed clock, with the virtual
# computer's zone ZONE (the TZ variable), and compares what it prints, byte for
# byte, with the saved output beside it. The samples folder's own path, which
# the chooser's lists print, reads @SAMPLES@ in the saved output, so that the
# check holds wherever the tree is.
#   check.sh SKARVEL SAMPLES SCRIPT EXPECTED ZONE [MARK OFFSET]...
# Each MARK is a warning that the offset in use differs from the computer's
# (the file's, at start-up; the time window's offset bar's, when the script
# moves it): the driver must say each, and say no other such warning. Its
# output is the saved one with a line kivtime.deltim!=MARK after each line
# kivtime.deltim=OFFSET (while that offset is in use) and nowhere else; those
# lines are taken out before the comparison. Without a MARK the driver must
# not warn that the offset differs from the computer's.
set -euo pipefail
skarvel=$1 samples=$2 script=$3 expected=$4 zone=$5
shift 5
if [ $(($# % 2)) -ne 0 ]; then
  echo "check.sh: each MARK goes with its OFFSET" >&2
  exit 2
fi
actual=$(mktemp) err=$(mktemp)
trap 'rm -f "$actual" "$err"' EXIT
here=$(cd "$samples" && pwd -P)
(cd "$here" && TZ=$zone "$skarvel" --headless --clock "2026-08-08 21:00:00" "$script" 2>"$err") |
  SAMPLES_DIR="$here" perl -pe 's/\Q$ENV{SAMPLES_DIR}\E/\@SAMPLES\@/g' >"$actual"
cat "$err" >&2
# The warnings the driver gave, against those it must give.
marks=() offsets=()
while [ $# -gt 0 ]; do
  marks+=("$1")
  offsets+=("$2")
  shift 2
done
while IFS= read -r said; do
  known=0
  for mark in "${marks[@]+"${marks[@]}"}"; do [ "$said" = "$mark" ] && known=1; done
  if [ $known -eq 0 ]; then
    echo "the driver warns of an offset that differs from the computer's (TZ=$zone): $said" >&2
    exit 1
  fi
done < <(grep -F "this computer's clock runs at" "$err" || true)
for mark in "${marks[@]+"${marks[@]}"}"; do
  grep -qxF -- "$mark" "$err" || { echo "the driver does not say: $mark" >&2; exit 1; }
done
if [ ${#marks[@]} -gt 0 ]; then
  # Takes each mark out after its offset line; stops at a line out of place.
  # MARKS holds "OFFSET<tab>MARK" a line.
  pairs=""
  for i in "${!marks[@]}"; do pairs+="kivtime.deltim=${offsets[$i]}"$'\t'"kivtime.deltim!=${marks[$i]}"$'\n'; done
  MARKS="$pairs" perl -ne '
    BEGIN {
      %markOf = map { split /\t/, $_, 2 } grep { length } split /\n/, $ENV{MARKS};
      %seen = map { $_ => 0 } keys %markOf;
      $expect = undef;
    }
    chomp;
    if (defined $expect) {
      $_ eq $markOf{$expect} or die "line $.: $expect without its mark\n";
      $seen{$expect}++; $expect = undef; next;
    }
    /^kivtime\.deltim!=/ and die "line $.: a mark of kivtime.deltim out of place: $_\n";
    $expect = $_ if exists $markOf{$_};
    print "$_\n";
    END { for (keys %seen) { $seen{$_} > 0 or die "$markOf{$_} never follows $_\n" } }' \
    "$actual" >"$actual.kept"
  mv "$actual.kept" "$actual"
fi
if ! cmp -s "$expected" "$actual"; then
  diff -u "$expected" "$actual" | head -60
  echo "the driver's output differs from $expected" >&2
  exit 1
fi
