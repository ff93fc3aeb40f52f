#!/usr/bin/env bash
# Loading a large Shift_JIS file into the control with word wrap on
# (Column 72) and off, through qwnote --headless --stats: the string
# list's reading and decoding (read_ms) and the control's whole load
# (load_ms, wrap_ms inside it) come from one run each; every run is a
# fresh process, so peak_rss_kb is that load's peak. Each run is also
# timed from outside (/usr/bin/time: wall seconds, peak KB), and with
# QW_LOAD_VIM=1 vim reads the same file alternately with ours, so both
# see the same machine load; the medians close the output.
#
# Usage: bench/load_bench.sh [BUILD_DIR]
#   QW_LOAD_MB     size in MB (default 100)
#   QW_LOAD_RUNS   runs per mode (default 3)
#   QW_LOAD_LINES  long: paragraphs of 200 to 2,000 characters on a line;
#                  short: the same text broken into lines of 5 to 30
#                  characters (about 36 bytes a line) (default long)
#   QW_LOAD_CODE   cp932 (default) or utf-8: the file's code
#   QW_LOAD_WRAPS  the word-wrap settings to run (default "true false")
#   QW_LOAD_VIM    1: time vim on the same file after each of our runs
#   QW_LOAD_BASELINE  another qwnote (an older build) run after each of
#                  ours on the same file, for before and after in turn
#   QW_LOAD_SIZES  e.g. "1 10 100 200": instead of the above, wrap-on
#                  loads at each size, with ms per MB for linearity
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mb=${QW_LOAD_MB:-100}
runs=${QW_LOAD_RUNS:-3}
lines=${QW_LOAD_LINES:-long}
code=${QW_LOAD_CODE:-cp932}
qwnote="$build/apps/qwnote"
if [ "${QW_LOAD_VIM:-0}" = 1 ] && ! command -v vim >/dev/null; then
  echo "QW_LOAD_VIM=1 needs vim (apt-get install vim)" >&2
  exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# About one MB of realistic Japanese text ("・", brackets, ASCII and digits
# among the prose; bench/corpus/make_block.py), in Shift_JIS or UTF-8.
python3 bench/corpus/make_block.py "$tmp/block" "$code" "$lines"

# The test file of `n` MB.
make_file() { for _ in $(seq "$1"); do cat "$tmp/block"; done >"$tmp/big.txt"; }

# One load by qwnote (or $2): its stats, then the outside wall time and peak.
ours() {
  printf 'set WordWrap %s\nset Column 72\nopen %s\n' "$1" "$tmp/big.txt" >"$tmp/script"
  /usr/bin/time -o "$tmp/time" -f "%e %M" "${2:-$qwnote}" --headless --stats --script "$tmp/script" >"$tmp/stats"
  read -r wall kb <"$tmp/time"
  echo "$(cat "$tmp/stats") wall_s=$wall peak_kb=$kb"
}

# vim reading the same file in its code (decoding it) and quitting.
vim_run() {
  /usr/bin/time -o "$tmp/time" -f "%e %M" vim -es -u NONE -i NONE -n --cmd "set fencs=$code enc=utf-8" \
    -c 'q!' "$tmp/big.txt" </dev/null >/dev/null 2>&1 || true
  read -r wall kb <"$tmp/time"
  echo "vim wall_s=$wall peak_kb=$kb"
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
field() { grep -o "$1=[0-9.]*" | cut -d= -f2; }
json() { grep -o "\"$1\":[0-9.]*" | cut -d: -f2; }

if [ -n "${QW_LOAD_SIZES:-}" ]; then
  echo "lines: $lines, wrap on, $runs runs a size (medians)"
  for size in $QW_LOAD_SIZES; do
    make_file "$size"
    : >"$tmp/log"
    for _ in $(seq "$runs"); do ours true >>"$tmp/log"; done
    load=$(json load_ms <"$tmp/log" | median)
    bytes=$(stat -c %s "$tmp/big.txt")
    awk -v s="$size" -v b="$bytes" -v l="$load" -v k="$(field peak_kb <"$tmp/log" | median)" \
      'BEGIN {printf "%4d MB (%d bytes): load_ms %.1f, %.2f ms/MB, peak %d KB\n", s, b, l, l / (b / 1048576), k}'
  done
  exit 0
fi

make_file "$mb"
bytes=$(stat -c %s "$tmp/big.txt")
echo "file: $bytes bytes of $code, $(wc -l <"$tmp/big.txt") lines ($lines)"
: >"$tmp/log"
for wrap in ${QW_LOAD_WRAPS:-true false}; do
  for run in $(seq "$runs"); do
    echo "wrap=$wrap run=$run $(ours "$wrap")" | tee -a "$tmp/log"
    if [ -n "${QW_LOAD_BASELINE:-}" ]; then
      echo "base wrap=$wrap run=$run $(ours "$wrap" "$QW_LOAD_BASELINE")" | tee -a "$tmp/log"
    fi
    if [ "${QW_LOAD_VIM:-0}" = 1 ] && [ "$wrap" = true ]; then vim_run | tee -a "$tmp/log"; fi
  done
done
for wrap in ${QW_LOAD_WRAPS:-true false}; do
  w=$(grep "^wrap=$wrap " "$tmp/log")
  echo "median wrap=$wrap: load_ms $(json load_ms <<<"$w" | median), wrap_ms $(json wrap_ms <<<"$w" | median)," \
    "wall $(field wall_s <<<"$w" | median) s, peak $(field peak_kb <<<"$w" | median) KB"
done
for wrap in ${QW_LOAD_WRAPS:-true false}; do
  [ -n "${QW_LOAD_BASELINE:-}" ] || break
  w=$(grep "^base wrap=$wrap " "$tmp/log")
  echo "median baseline wrap=$wrap: load_ms $(json load_ms <<<"$w" | median), wall $(field wall_s <<<"$w" | median) s," \
    "peak $(field peak_kb <<<"$w" | median) KB"
done
if [ "${QW_LOAD_VIM:-0}" = 1 ]; then
  v=$(grep "^vim " "$tmp/log")
  echo "median vim: wall $(field wall_s <<<"$v" | median) s, peak $(field peak_kb <<<"$v" | median) KB"
fi
