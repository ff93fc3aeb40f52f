#!/usr/bin/env bash
# Builds and runs every test. Extra arguments go to the cmake configuration.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${QW_BUILD_DIR:-build}
bash scripts/setup.sh
bash scripts/build.sh "$dir" -DQW_WERROR=ON "$@"
ctest --test-dir "$dir" --output-on-failure -j "${QW_JOBS:-$(nproc)}"
