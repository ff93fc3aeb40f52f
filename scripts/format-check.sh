#!/usr/bin/env bash
# Checks the layout (.clang-format) of the C++ lines a change touched; the
# rest of a file is left as it is, so that code written before the format
# existed fails nobody. Prints what clang-format would change; status 1 if
# anything (with QW_FORMAT_ADVISORY=1 it only prints).
#
# "Changed" means: the lines that differ between the base commit and the
# working tree (commits and uncommitted edits alike). The base is
# QW_FORMAT_BASE when set (for a branch: QW_FORMAT_BASE=main); otherwise
# the first parent of HEAD, which in a fresh clone is what the last commit
# or merge brought in. Without a parent (a single commit, a shallow clone of
# depth 1) there is nothing to compare with, and it says so.
#
# Usage: scripts/format-check.sh [--fix]   --fix rewrites those lines instead
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
[[ ${1:-} == --fix ]] && fix=1
diff_tool=$(command -v clang-format-diff || command -v clang-format-diff-14 || true)
if [[ -z $diff_tool ]]; then
  echo "format-check: clang-format-diff not found (apt-get install clang-format)" >&2
  exit 2
fi
base=${QW_FORMAT_BASE:-}
if [[ -z $base ]]; then
  if ! git rev-parse -q --verify 'HEAD^1' >/dev/null; then
    echo "format-check: HEAD has no parent here; nothing to compare with (set QW_FORMAT_BASE)"
    exit 0
  fi
  base='HEAD^1'
fi
base=$(git merge-base "$base" HEAD 2>/dev/null || git rev-parse "$base")
patch=$(git diff -U0 --no-color "$base" -- '*.cpp' '*.h' '*.hpp' '*.cc')
if ((fix)); then
  [[ -z $patch ]] || printf '%s\n' "$patch" | "$diff_tool" -p1 -i
  exit 0
fi
out=$([[ -z $patch ]] || printf '%s\n' "$patch" | "$diff_tool" -p1)
files=$(git diff --name-only "$base" -- '*.cpp' '*.h' '*.hpp' '*.cc' | wc -l)
if [[ -n $out ]]; then
  printf '%s\n' "$out"
  echo "format-check: changed lines in $files file(s) since $(git rev-parse --short "$base") differ from .clang-format (scripts/format-check.sh --fix)" >&2
  [[ ${QW_FORMAT_ADVISORY:-0} == 1 ]] && exit 0
  exit 1
fi
echo "format-check: the changed lines of $files file(s) since $(git rev-parse --short "$base") follow .clang-format"
