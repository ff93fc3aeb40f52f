#!/usr/bin/env bash
# qwconv against iconv on the benchmark text (bench/corpus/make_ja_text.sh,
# about 75 MB as Shift_JIS): each pair run alternately by hyperfine in one
# go, then the peak memory of one run of each (GNU time's maximum resident
# set). Both write to /dev/null. Needs hyperfine (Debian package).
# Usage: bench/qwconv_bench.sh [BUILD_DIR] (QW_BENCH_RUNS: runs per
# command, default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
runs=${QW_BENCH_RUNS:-5}
qwconv="$build/apps/qwconv"
text=bench/corpus/data/ja_text.txt
[[ -f $text ]] || bash bench/corpus/make_ja_text.sh
command -v hyperfine >/dev/null || { echo "needs hyperfine: apt-get install hyperfine" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
iconv -f UTF-8 -t CP932 "$text" >"$tmp/sjis.txt"
iconv -f UTF-8 -t EUC-JP-MS "$text" >"$tmp/eucjp.txt"
cp "$text" "$tmp/utf8.txt"
echo "input: $(stat -c %s "$tmp/sjis.txt") bytes of Shift_JIS, $(stat -c %s "$tmp/utf8.txt") of UTF-8"

# name, qwconv arguments, iconv arguments, input
pairs=(
  "SJIS->UTF-8|-f SJIS -t UTF-8|-f CP932 -t UTF-8|sjis.txt"
  "UTF-8->SJIS|-f UTF-8 -t SJIS|-f UTF-8 -t CP932|utf8.txt"
  "EUC-JP->UTF-8|-f EUC-JP -t UTF-8|-f EUC-JP-MS -t UTF-8|eucjp.txt"
  "UTF-8->EUC-JP|-f UTF-8 -t EUC-JP|-f UTF-8 -t EUC-JP-MS|utf8.txt"
  "SJIS->UTF-8, detected|-t UTF-8|-f CP932 -t UTF-8|sjis.txt"
)
for p in "${pairs[@]}"; do
  IFS='|' read -r name ours theirs input <<<"$p"
  echo "== $name"
  hyperfine -N --style basic --runs "$runs" --warmup 1 \
    "$qwconv $ours $tmp/$input" "iconv $theirs $tmp/$input" --output=null 2>&1 |
    grep -E "Time|±|faster|^ +[0-9.]+ ±" || true
  for cmd in "$qwconv $ours $tmp/$input" "iconv $theirs $tmp/$input"; do
    kb=$(/usr/bin/time -f %M $cmd 2>&1 >/dev/null | tail -1)
    echo "   peak $((kb / 1024)) MiB: $cmd"
  done
done
