#!/usr/bin/env bash
# CI's checks of the build as others take it, after scripts/test.sh:
#  - the shared libraries and programs (one Release build, no tests), the
#    Debian packages cpack makes of them, unpacked and used from outside
#    (tests/package/install_test.sh deb);
#  - a configuration without the optional packages (Google Benchmark,
#    GoogleTest, Qt 6, MeCab), found as missing through
#    CMAKE_DISABLE_FIND_PACKAGE_*, and the reading service's source built
#    there without MeCab;
#  - the layout of the changed lines (scripts/format-check.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${QW_JOBS:-$(nproc)}

cmake -S . -B build-shared -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DQW_BUILD_TESTS=OFF -DQW_BUILD_BENCH=OFF -DQW_WERROR=ON >/dev/null
cmake --build build-shared -j "$jobs"
bash tests/package/install_test.sh deb build-shared

rm -rf build-minimal
cmake -S . -B build-minimal -G Ninja -DQW_WERROR=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_MeCab=ON | grep '^-- qwedit:'
cmake --build build-minimal -j "$jobs" --target src/qwedit/CMakeFiles/qwedit.dir/ms_ime.cpp.o >/dev/null
echo "ci-packaging: configured and built without the optional packages"

# The tree was formatted once (.git-blame-ignore-revs); a change whose
# lines leave the layout fails here.
bash scripts/format-check.sh
