#!/usr/bin/env python3
"""Builds the legacy-code corpus: texts of many languages in their legacy codes.

The texts are the translations of the message catalogues installed on the
system (/usr/share/locale/LANG/LC_MESSAGES/*.mo), joined into passages of
whole lines. Each passage is encoded through ICU (uconv) into every code
listed for its language, dropping the characters the code cannot hold,
and kept when the code held at least 97 % of them. A passage holds as many
lines as fit in 1024 encoded bytes (the amount detection judges), or one
line of up to 60 characters for the short samples.

Output: OUT/<code>/<lang>-<n>[-short] (the bytes), the same name + ".utf8"
(the text exactly as ICU decodes those bytes) and OUT/manifest.tsv with the
columns path, code, lang, length (full or short).
Python 3 standard library and uconv (icu-devtools) only.
"""
import argparse
import os
import random
import struct
import subprocess
import sys

LIMIT = 1024

LANG_CODES = {
    "fr": ["windows-1252", "ISO-8859-1", "ISO-8859-15"],
    "de": ["windows-1252", "ISO-8859-1", "ISO-8859-15"],
    "es": ["windows-1252", "ISO-8859-1"],
    "pt": ["windows-1252", "ISO-8859-1"],
    "pl": ["windows-1250", "ISO-8859-2"],
    "cs": ["windows-1250", "ISO-8859-2"],
    "hu": ["windows-1250", "ISO-8859-2"],
    "sk": ["windows-1250", "ISO-8859-2"],
    "ro": ["ISO-8859-16", "windows-1250"],
    "ru": ["windows-1251", "KOI8-R", "ISO-8859-5", "IBM866", "x-mac-cyrillic"],
    "uk": ["windows-1251", "KOI8-U"],
    "bg": ["windows-1251", "ISO-8859-5"],
    "el": ["ISO-8859-7", "windows-1253"],
    "tr": ["ISO-8859-9", "windows-1254"],
    "he": ["ISO-8859-8", "windows-1255"],
    "ar": ["windows-1256", "ISO-8859-6"],
    "fa": ["windows-1256"],
    "lt": ["windows-1257", "ISO-8859-13"],
    "lv": ["windows-1257", "ISO-8859-13"],
    "et": ["windows-1257", "ISO-8859-15"],
    "th": ["TIS-620", "windows-874"],
    "vi": ["windows-1258"],
    "zh_CN": ["GB18030", "GB2312"],
    "zh_TW": ["Big5"],
    "ko": ["EUC-KR"],
}


def mo_strings(path):
    """The first form of every translation in a .mo file."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 28:
        return []
    magic = struct.unpack("<I", data[:4])[0]
    order = "<" if magic == 0x950412DE else ">"
    _, count, _, trans_off = struct.unpack(order + "4I", data[4:20])
    out = []
    for i in range(count):
        length, off = struct.unpack(order + "2I", data[trans_off + 8 * i:trans_off + 8 * i + 8])
        raw = data[off:off + length].split(b"\0")[0]
        try:
            out.append(raw.decode("utf-8"))
        except UnicodeDecodeError:
            pass
    return out


def lines_of(lang):
    """Clean one-line translations of a language, in a fixed order."""
    folder = os.path.join("/usr/share/locale", lang, "LC_MESSAGES")
    seen, lines = set(), []
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if not name.endswith(".mo"):
            continue
        for s in mo_strings(os.path.join(folder, name)):
            s = " ".join(s.split())
            if len(s) < 20 or "%" in s or "\\" in s or s in seen:
                continue
            if sum(1 for c in s if ord(c) >= 0x80) < 2:  # mostly ASCII: says little
                continue
            seen.add(s)
            lines.append(s)
    random.Random(lang).shuffle(lines)
    return lines


def uconv(args, data):
    r = subprocess.run(["uconv"] + args, input=data, capture_output=True)
    return r.stdout if r.returncode == 0 else None


def encode(code, text):
    """(bytes, text as decoded back) with what the code cannot hold dropped."""
    raw = uconv(["-f", "utf-8", "-t", code, "--callback", "skip"], text.encode("utf-8"))
    if raw is None:
        return None, None
    back = uconv(["-f", code, "-t", "utf-8"], raw)
    return raw, back.decode("utf-8") if back is not None else None


def passages(lines, short):
    """Groups of lines: up to ~1000 characters each, or one short line."""
    if short:
        for s in lines:
            if len(s) <= 60:
                yield s
        return
    cur = []
    for s in lines:
        cur.append(s)
        if sum(len(x) + 1 for x in cur) > 1000:
            yield "\n".join(cur) + "\n"
            cur = []


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "corpus-legacy"))
    ap.add_argument("--per-code", type=int, default=16, help="passages per language and code")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    rows = []
    for lang, codes in LANG_CODES.items():
        lines = lines_of(lang)
        if not lines:
            print("no catalogues for", lang, file=sys.stderr)
            continue
        for code in codes:
            folder = os.path.join(args.out, code)
            os.makedirs(folder, exist_ok=True)
            for short in (False, True):
                made = 0
                for text in passages(lines, short):
                    if made >= args.per_code:
                        break
                    raw, back = encode(code, text)
                    if raw is None or back is None or len(back) < 0.97 * len(text):
                        continue
                    if not short:
                        # whole lines within the first 1024 bytes
                        while len(raw) > LIMIT and "\n" in back.rstrip("\n"):
                            back = back.rstrip("\n").rsplit("\n", 1)[0] + "\n"
                            raw, back = encode(code, back)
                        if len(raw) > LIMIT:
                            continue
                    name = "%s-%d%s" % (lang, made, "-short" if short else "")
                    with open(os.path.join(folder, name), "wb") as f:
                        f.write(raw)
                    with open(os.path.join(folder, name + ".utf8"), "w", encoding="utf-8") as f:
                        f.write(back)
                    rows.append((os.path.join(code, name), code, lang, "short" if short else "full"))
                    made += 1
    with open(os.path.join(args.out, "manifest.tsv"), "w") as f:
        f.write("path\tcode\tlang\tlength\n")
        for r in rows:
            f.write("\t".join(r) + "\n")
    print("%d samples in %d codes" % (len(rows), len({r[1] for r in rows})), file=sys.stderr)


if __name__ == "__main__":
    main()
