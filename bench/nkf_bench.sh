#!/usr/bin/env bash
# qwconv's nkf-style conversions against nkf on 100 MB of Shift_JIS: the
# benchmark text (bench/corpus/make_ja_text.sh) with its katakana made
# half-width (ICU's Fullwidth-Halfwidth on them alone), cut at a line end
# to 100 MB. Each pair is run alternately by hyperfine; both read the file
# and write UTF-8 to /dev/null. nkf converts half-width katakana by
# default, so its plain row is qwconv's -X row.
# Needs nkf and hyperfine (Debian packages).
# Usage: bench/nkf_bench.sh [BUILD_DIR] (QW_BENCH_RUNS: runs per command, default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
runs=${QW_BENCH_RUNS:-5}
qwconv="$build/apps/qwconv"
for tool in nkf hyperfine uconv; do
  command -v $tool >/dev/null || { echo "needs $tool: apt-get install nkf hyperfine icu-devtools" >&2; exit 1; }
done
text=bench/corpus/data/ja_text.txt
[[ -f $text ]] || QW_JA_TEXT_MB=${QW_JA_TEXT_MB:-110} bash bench/corpus/make_ja_text.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
uconv -f UTF-8 -t UTF-8 -x '[ァ-ヺー]Fullwidth-Halfwidth' "$text" | iconv -f UTF-8 -t CP932 >"$tmp/full.txt"
while (($(stat -c %s "$tmp/full.txt") < 100000000)); do cat "$tmp/full.txt" "$tmp/full.txt" >"$tmp/twice.txt"; mv "$tmp/twice.txt" "$tmp/full.txt"; done
head -c 100000000 "$tmp/full.txt" | sed '$d' >"$tmp/sjis.txt"
rm "$tmp/full.txt"
echo "input: $(stat -c %s "$tmp/sjis.txt") bytes of Shift_JIS with half-width katakana"

# name, qwconv arguments, nkf arguments
pairs=(
  "half-width kana to full-width|-X -f SJIS -t UTF-8|-S -w"
  "half-width kana kept|-x -f SJIS -t UTF-8|-x -S -w"
  "full-width ASCII to ASCII|-X -Z -f SJIS -t UTF-8|-Z1 -S -w"
  "katakana to hiragana|-X --hiragana -f SJIS -t UTF-8|--hiragana -S -w"
)
for p in "${pairs[@]}"; do
  IFS='|' read -r name ours theirs <<<"$p"
  echo "== $name"
  hyperfine -N --style basic --runs "$runs" --warmup 1 \
    "$qwconv $ours $tmp/sjis.txt" "nkf $theirs $tmp/sjis.txt" --output=null 2>&1 |
    grep -E "Time|faster|^ +[0-9.]+ ±" || true
done
