#!/usr/bin/env bash
# Takes docs/screenshot-composition.png: Japanese being typed into the
# qwnote window through a real input method (fcitx5 with Mozc) on a virtual
# X display, the converted clause underlined and the candidate list open
# below it. It is the input-method window test, asked to keep its picture.
# Usage: docs/screenshot-composition.sh [BUILD_DIR]   (needs what
# scripts/setup.sh installs; the test says why when it cannot run)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$PWD/docs/screenshot-composition.png
rm -f "$out"
QW_COMPOSITION_SHOT=$out "${1:-build}/tests/qt/test_qt" --gtest_filter='XvfbInputMethod.*'
[[ -s $out ]] || { echo "no screenshot was taken (the test was skipped?)" >&2; exit 1; }
echo "wrote $out"
