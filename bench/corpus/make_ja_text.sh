#!/usr/bin/env bash
# Builds the Japanese benchmark text from the Japanese manual pages that
# Debian ships (package manpages-ja): every page with its roff markup
# stripped, in a fixed order, repeated until the text is at least
# QW_JA_TEXT_MB megabytes (default 50) in its smallest byte form.
#
# Only ASCII and the JIS X 0208 characters that Shift_JIS, EUC-JP and
# ISO-2022-JP all map the same way are kept, so every code page of the
# benchmark holds exactly the same text (the few symbols that the JIS and
# Windows tables map differently, such as the wave dash, are dropped).
#
# Output (UTF-8, not committed): bench/corpus/data/ja_text.txt
set -euo pipefail
cd "$(dirname "$0")"
src=/usr/share/man/ja
if [[ ! -d $src ]]; then
  # The text comes from the Japanese manual pages; install them when we may.
  if [[ $(id -u) -eq 0 ]]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq manpages-ja >/dev/null
  fi
  [[ -d $src ]] || { echo "needs the Japanese manual pages: apt-get install manpages-ja" >&2; exit 1; }
fi
mkdir -p data
python3 - "$src" data/ja_text.txt "${QW_JA_TEXT_MB:-50}" <<'PY'
import gzip, os, re, sys

src, out, mb = sys.argv[1], sys.argv[2], int(sys.argv[3])

def pages():
    for root, _, files in sorted(os.walk(src)):
        for f in sorted(files):
            p = os.path.join(root, f)
            if os.path.islink(p):
                continue
            data = gzip.open(p).read() if f.endswith(".gz") else open(p, "rb").read()
            yield data.decode("utf-8", "replace")

ESCAPES = [(re.compile(r"\\f(\[[^\]]*\]|\(..|.)"), ""), (re.compile(r"\\[,/&]"), ""),
           (re.compile(r"\\-"), "-"), (re.compile(r"\\\((..)"), ""), (re.compile(r"\\e"), r"\\\\")]

def text_of(page):
    lines = []
    for line in page.splitlines():
        if line.startswith(('.\\"', "'\\\"", '.\\}')):
            continue
        if line.startswith((".", "'")):
            # A request: keep its arguments (headings, bold words...).
            parts = line.split(None, 1)
            line = parts[1] if len(parts) > 1 else ""
            line = line.replace('"', "")
        for pat, rep in ESCAPES:
            line = pat.sub(rep, line)
        if line.strip():
            lines.append(line)
    return "\n".join(lines) + "\n"

keep_cache = {}
def keep(c):
    k = keep_cache.get(c)
    if k is None:
        k = c == "\n" or (" " <= c <= "~")
        if not k and ord(c) > 0x7F:
            try:
                k = all(c.encode(e).decode(e) == c for e in ("cp932", "euc_jp", "iso2022_jp"))
            except UnicodeError:
                k = False
        keep_cache[c] = k
    return k

body = "".join(c for p in pages() for c in text_of(p) if keep(c))
unit = min(len(body.encode(e)) for e in ("cp932", "euc_jp", "utf-8"))
copies = -(-mb * 1000 * 1000 // unit)
with open(out, "w", encoding="utf-8", newline="\n") as f:
    for _ in range(copies):
        f.write(body)
print(f"{out}: {copies} copies of {len(body)} characters ({unit} bytes as Shift_JIS)")
PY
