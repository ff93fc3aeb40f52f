#!/usr/bin/env bash
# Loading a large Shift_JIS file into the control with word wrap on
# (Column 72) and off, through qwnote --headless --stats: the string
# list's reading and decoding (read_ms) and the control's whole load
# (load_ms, wrap_ms inside it) come from one run each; every run is a
# fresh process, so peak_rss_kb is that load's peak.
# Usage: bench/load_bench.sh [BUILD_DIR] (QW_LOAD_MB: size, default 100;
# QW_LOAD_RUNS: runs per mode, default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mb=${QW_LOAD_MB:-100}
runs=${QW_LOAD_RUNS:-3}
qwnote="$build/apps/qwnote"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Real Japanese prose repeated to the size (the data is not kept).
src=docs/samples/yukimichi-sjis.txt
: >"$tmp/block"
while [ "$(stat -c %s "$tmp/block")" -lt 1048576 ]; do cat "$src" >>"$tmp/block"; done
for _ in $(seq "$mb"); do cat "$tmp/block"; done >"$tmp/big.txt"
bytes=$(stat -c %s "$tmp/big.txt")
echo "file: $bytes bytes of Shift_JIS"

for wrap in true false; do
  for run in $(seq "$runs"); do
    printf 'set WordWrap %s\nset Column 72\nopen %s\n' "$wrap" "$tmp/big.txt" >"$tmp/script"
    stats=$("$qwnote" --headless --stats --script "$tmp/script")
    echo "wrap=$wrap run=$run $stats"
  done
done
