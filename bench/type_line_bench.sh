#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Typing one long line: qwnote --headless runs a script whose one `type`
# command types N characters ("lorem ipsum ..." repeated) into an empty
# text, each a key of its own, and /usr/bin/time measures the process.
# Three settings: qwnote's own (word wrap on, Kinsoku and WordBreakLatin),
# word wrap on without the line-breaking rules, and word wrap off.
#
# Usage: bench/type_line_bench.sh [BUILD_DIR]
#   QW_TYPE_CHARS  characters typed (default 32768)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
chars=${QW_TYPE_CHARS:-32768}
qwnote="$build/apps/qwnote"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
script="$dir/type.qws"
text=""
while [ ${#text} -lt "$chars" ]; do text+="lorem ipsum dolor sit amet "; done
text=${text:0:chars}
printf 'type %s\n' "$text" >"$script"
run() {
  local name=$1
  shift
  /usr/bin/time -f "%e s, %M KB" -o "$dir/time" "$qwnote" --headless "$@" --script "$script" >/dev/null
  printf '%-44s %s\n' "$name" "$(cat "$dir/time")"
}
echo "$chars characters typed into one line"
run "word wrap on, Kinsoku and WordBreakLatin"
run "word wrap on, no line-breaking rules" --set Kinsoku=false --set WordBreakLatin=false
run "word wrap off" --set WordWrap=false
