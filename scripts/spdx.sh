#!/usr/bin/env bash
# Puts the license line "// SPDX-License-Identifier: MIT" at the top of
# every C++ source and header that lacks one in its first lines.
# Usage: scripts/spdx.sh          add the line where it is missing
#        scripts/spdx.sh --check  list the files without it; status 1 if any
# Files are those git knows (tracked or new, not ignored), or in a tree that
# is not a checkout every .cpp/.h outside build folders. Running it again
# changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
LINE='// SPDX-License-Identifier: MIT'
check=0
case "${1:-}" in
  --check) check=1 ;;
  "") ;;
  *) echo "usage: scripts/spdx.sh [--check]" >&2; exit 2 ;;
esac

list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' '*.hpp' '*.cc' '*.c'
  else
    find . \( -path './build*' -o -path './.git' \) -prune -o \
      -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' -o -name '*.c' \) -printf '%P\0'
  fi
}

missing=0
while IFS= read -r -d '' f; do
  [[ -f $f ]] || continue  # deleted but still in the index
  if head -n 3 -- "$f" | grep -q 'SPDX-License-Identifier:'; then
    continue
  fi
  missing=$((missing + 1))
  if ((check)); then
    echo "$f"
    continue
  fi
  # Written beside the file and moved over it, so an interrupted run leaves
  # the old or the new file whole, with the original's mode.
  tmp=$(mktemp "$f.spdx.XXXXXX")
  { printf '%s\n' "$LINE"; cat -- "$f"; } >"$tmp"
  chmod --reference="$f" -- "$tmp"
  mv -f -- "$tmp" "$f"
done < <(list_files)

if ((check)); then
  if ((missing)); then
    echo "$missing file(s) without '$LINE' (run scripts/spdx.sh)" >&2
    exit 1
  fi
else
  echo "spdx: added the license line to $missing file(s)"
fi
