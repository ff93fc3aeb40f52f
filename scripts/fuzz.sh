#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, ASan and UBSan) and
# runs each for a few seconds on an empty corpus, as a check that they
# build and start. QW_FUZZ_SECONDS sets the time per target (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
seconds=${QW_FUZZ_SECONDS:-5}
dir=build-fuzz
cmake --preset fuzz -DQW_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" -j "${QW_JOBS:-$(nproc)}" --target fuzz_all
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in fuzz_decode fuzz_encode fuzz_readtext fuzz_detect fuzz_stream fuzz_globaldata fuzz_script; do
  extra=()
  [[ $target == fuzz_script ]] && extra=(-dict=tests/fuzz/script.dict -rss_limit_mb=4096)
  mkdir -p "$work/$target"
  if ! "$dir/tests/fuzz/$target" -max_total_time="$seconds" -artifact_prefix="$work/" "${extra[@]}" \
      "$work/$target" >"$work/$target.log" 2>&1; then
    tail -n 30 "$work/$target.log"
    echo "$target failed" >&2
    exit 1
  fi
  echo "$target: $(grep -o 'Done [0-9]* runs' "$work/$target.log")"
done
