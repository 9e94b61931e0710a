#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/check-includes.sh on small trees of its own: a tree that keeps the
# rules passes, and each tree with one fault planted fails, naming it.
#   tests/scripts/check_includes_test.sh SCRIPT
set -euo pipefail
script=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A tree of its own: folder/file.cpp including the given paths.
make_tree() {
  local dir=$scratch/$1
  shift
  rm -rf "$dir"
  mkdir -p "$dir"
  while [ $# -gt 0 ]; do
    local file=$1 include=$2
    shift 2
    mkdir -p "$dir/$(dirname "$file")" "$dir/$(dirname "$include")"
    touch "$dir/$include"
    echo "#include \"$include\"" >>"$dir/$file"
  done
  echo "$dir"
}

# expect NAME STATUS TEXT TREE: the script on TREE ends with STATUS and says TEXT.
expect() {
  local name=$1 want=$2 text=$3 tree=$4 got=0
  local said
  said=$("$script" "$tree" 2>&1) || got=$?
  if [ "$got" -ne "$want" ] || [[ "$said" != *"$text"* ]]; then
    echo "FAIL $name: status $got (wanted $want), said: $said" >&2
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

good=$(make_tree good \
  model/window_set.h values/instant.h \
  windows/layouts/main.h model/layout.h \
  windows/shared/state.h windows/layouts/main.h \
  windows/main/handlers.cpp windows/shared/state.h \
  windows/time/handlers.cpp windows/layouts/main.h \
  windows/registry/registry.cpp windows/main/window.h \
  windows/registry/registry.cpp windows/time/window.h \
  driver/driver.cpp windows/registry/registry.h \
  driver/driver.cpp generated/version.h)
expect "a tree that keeps the rules" 0 "has no cycle" "$good"

expect "a window that includes another's folder" 1 \
  "windows/time/clocks.cpp:1: windows/time includes the folder of another window, windows/main" \
  "$(make_tree window-to-window windows/time/clocks.cpp windows/main/state.h)"

expect "layouts that include the shared state" 1 \
  "windows/layouts/main.h:1: windows/layouts includes windows/shared" \
  "$(make_tree layouts-up windows/layouts/main.h windows/shared/state.h)"

expect "shared state that includes a window" 1 \
  "windows/shared/state.cpp:1: windows/shared includes windows/main" \
  "$(make_tree shared-up windows/shared/state.cpp windows/main/state.h)"

expect "a cycle through three folders" 1 "include graph has a cycle" \
  "$(make_tree cycle sky/a.cpp sun/b.h sun/b.cpp orbit/c.h orbit/c.cpp sky/d.h)"

expect "a cycle through the registry and a window" 1 "include graph has a cycle" \
  "$(make_tree registry-cycle windows/registry/registry.cpp windows/main/window.h \
      windows/main/handlers.cpp windows/registry/registry.h)"

[ "$failures" -eq 0 ]
