#!/usr/bin/env bash
# Compares CharCodeGet with uchardet, nkf --guess and ICU's detector on a
# corpus built from Japanese documents Debian ships. Run by hand; CI does
# not depend on it. Installs what it needs, builds the two tools, builds
# the corpus once (bench/detect/corpus, not committed) and prints the
# accuracy tables in markdown.
# Usage: bench/detect/run.sh [BUILD_DIR]   (env REBUILD_CORPUS=1 to rebuild)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}

packages=(uchardet nkf iconv manpages-ja debian-reference-ja debian-faq-ja maint-guide-ja
  developers-reference-ja aptitude-doc-ja)
missing=()
for p in "${packages[@]}"; do
  [[ $p == iconv ]] && { command -v iconv >/dev/null || missing+=(libc-bin); continue; }
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

cmake --build "$build" -j "${QW_JOBS:-8}" --target detect_tool ucsdet_tool >/dev/null
if [[ ${REBUILD_CORPUS:-0} == 1 || ! -f $here/corpus/manifest.tsv ]]; then
  python3 "$here/make_corpus.py" --out "$here/corpus"
fi
tools=(--ours "$build/bench/detect_tool" --icu "$build/bench/ucsdet_tool" --corpus "$here/corpus")
echo "### First 1024 bytes, all samples"
python3 "$here/compare.py" "${tools[@]}" --length full
echo
echo "### First 1024 bytes, held out from training only"
python3 "$here/compare.py" "${tools[@]}" --length full --split test
echo
echo "### Short samples (one line of up to 24 characters)"
python3 "$here/compare.py" "${tools[@]}" --length short
