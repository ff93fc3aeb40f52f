#!/usr/bin/env python3
"""Compares CharCodeGet with uchardet, nkf --guess and ICU's detector.

Runs every tool over the files of corpus/manifest.tsv (each at most 1024
bytes, the amount the file readers judge), maps each answer to one of our
codes and prints a markdown accuracy table, per code and overall.

What counts as right (the same rules for every tool):
- Japanese samples: the code the sample is in. A UTF-8 file with mark is
  right when named UTF-8. For UTF-16 with mark, a tool's plain "UTF-16"
  (endianness from the mark) or the right UTF-16LE/BE is right; ours must
  give the exact value CharCodeGet promises (cdUTF_16LE_BOM, ...). For
  UTF-16 without mark a plain "UTF-16" counts as big-endian, the default of
  RFC 2781.
- ascii (English, bytes below 0x80 only): any ASCII-compatible answer
  (ASCII, UTF-8, Shift_JIS, EUC-JP, ISO-2022-JP, any ISO-8859 or Windows
  single-byte page, other multi-byte pages that keep ASCII); not UTF-7,
  UTF-16/32, binary or unknown.
- english-utf8 (English with some UTF-8): UTF-8 only.
- binary: only an answer of binary, unknown or no match (ours: cdBIN).

Tool names are normalised: upper-cased, parenthesised parts (nkf's
"(LF)", "(BOM)") and the characters " -_" dropped. SHIFTJIS, SJIS, CP932,
WINDOWS31J, MS932 -> Shift_JIS; EUCJP* -> EUC-JP; ISO2022JP* -> JIS;
"UTF16 LE"/"UTF16LE" -> UTF-16LE and so on.
"""
import argparse
import os
import re
import subprocess
import sys
from collections import defaultdict

LABELS = ["sjis", "euc", "jis", "utf8", "utf8bom", "utf16le", "utf16lebom", "utf16be", "utf16bebom",
          "utf7", "ascii", "english-utf8", "binary"]
TITLES = {
    "sjis": "Shift_JIS", "euc": "EUC-JP", "jis": "ISO-2022-JP", "utf8": "UTF-8", "utf8bom": "UTF-8 BOM",
    "utf16le": "UTF-16LE", "utf16lebom": "UTF-16LE BOM", "utf16be": "UTF-16BE",
    "utf16bebom": "UTF-16BE BOM", "utf7": "UTF-7", "ascii": "English ASCII",
    "english-utf8": "English UTF-8", "binary": "binary",
}
JAPANESE = LABELS[:10]

OURS = {"cdSJis": "sjis", "cdEUC": "euc", "cdJIS": "jis", "cdUTF_8": "utf8", "cdUTF_8_BOM": "utf8bom-code",
        "cdUTF_7": "utf7", "cdUTF_16LE": "utf16le", "cdUTF_16LE_BOM": "utf16le-bom",
        "cdUTF_16BE": "utf16be", "cdUTF_16BE_BOM": "utf16be-bom", "cdBIN": "binary"}
OURS_EXPECTED = {"sjis": "sjis", "euc": "euc", "jis": "jis", "utf8": "utf8", "utf8bom": "utf8bom-code",
                 "utf16le": "utf16le", "utf16lebom": "utf16le-bom", "utf16be": "utf16be",
                 "utf16bebom": "utf16be-bom", "utf7": "utf7", "english-utf8": "utf8", "binary": "binary"}
ASCII_COMPATIBLE_OURS = {"sjis", "euc", "jis", "utf8"}


def normalise(name):
    n = re.sub(r"\([^)]*\)", "", name).upper()
    n = re.sub(r"[ \-_]", "", n)
    if n in ("SHIFTJIS", "SJIS", "CP932", "WINDOWS31J", "MS932", "SHIFTJISX0213"):
        return "sjis"
    if n.startswith("EUCJP") or n in ("EUCJISX0213", "UJIS"):
        return "euc"
    if n.startswith("ISO2022JP"):
        return "jis"
    if n in ("UTF8",):
        return "utf8"
    if n in ("UTF16LE",):
        return "utf16le"
    if n in ("UTF16BE",):
        return "utf16be"
    if n == "UTF16":
        return "utf16"
    if n.startswith("UTF32"):
        return "utf32"
    if n == "UTF7":
        return "utf7"
    if n in ("ASCII", "USASCII"):
        return "ascii"
    if n in ("BINARY", "UNKNOWN", "NONE", ""):
        return "binary"
    return "other:" + n


def tool_right(label, answer):
    if label in ("sjis", "euc", "jis", "utf7"):
        return answer == label
    if label in ("utf8", "utf8bom", "english-utf8"):
        return answer == "utf8"
    if label == "utf16lebom":
        return answer in ("utf16le", "utf16")
    if label == "utf16bebom":
        return answer in ("utf16be", "utf16")
    if label == "utf16le":
        return answer == "utf16le"
    if label == "utf16be":
        return answer in ("utf16be", "utf16")
    if label == "ascii":
        return answer not in ("utf7", "utf16", "utf16le", "utf16be", "utf32", "binary")
    if label == "binary":
        return answer == "binary"
    raise ValueError(label)


def ours_right(label, answer):
    if label == "ascii":
        return answer in ASCII_COMPATIBLE_OURS
    return answer == OURS_EXPECTED[label]


def run_batched(cmd, paths, via_stdin):
    """Runs `cmd` over `paths`; returns {path: raw answer}."""
    out = {}
    for i in range(0, len(paths), 400):
        chunk = paths[i:i + 400]
        if via_stdin:
            r = subprocess.run(cmd, input="\n".join(chunk) + "\n", capture_output=True, text=True)
            sep = "\t"
        else:
            r = subprocess.run(cmd + chunk, capture_output=True, text=True)
            sep = ": "
        for line in r.stdout.splitlines():
            if sep in line:
                p, a = line.split(sep, 1)
                out[p] = a.strip()
        if len(chunk) == 1 and chunk[0] not in out:  # a single file prints no path
            out[chunk[0]] = r.stdout.strip()
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--corpus", default=os.path.join(here, "corpus"))
    ap.add_argument("--ours", required=True, help="path of detect_tool")
    ap.add_argument("--icu", required=True, help="path of ucsdet_tool")
    ap.add_argument("--split", choices=["all", "test"], default="all",
                    help="test: only samples held out from training")
    ap.add_argument("--length", choices=["full", "short", "all"], default="full",
                    help="full: first 1024 bytes of passages; short: one-line samples")
    ap.add_argument("--misses", metavar="TOOL", help="list the files TOOL gets wrong (ours, uchardet, nkf, icu)")
    args = ap.parse_args()

    rows = []
    with open(os.path.join(args.corpus, "manifest.tsv")) as f:
        next(f)
        for line in f:
            path, label, split, source, length = line.rstrip("\n").split("\t")
            if args.split == "test" and split != "test":
                continue
            if args.length != "all" and length != args.length:
                continue
            rows.append((os.path.join(args.corpus, path), label, source))
    paths = [r[0] for r in rows]
    answers = {
        "ours": run_batched([args.ours], paths, True),
        "uchardet": run_batched(["uchardet"], paths, False),
        "nkf": run_batched(["nkf", "--guess"], paths, False),
        "icu": run_batched([args.icu], paths, True),
    }
    tools = list(answers)
    right = defaultdict(lambda: defaultdict(int))
    total = defaultdict(int)
    misses = []
    for path, label, source in rows:
        total[label] += 1
        for t in tools:
            raw = answers[t].get(path, "")
            if t == "ours":
                ok = ours_right(label, OURS.get(raw, raw))
            else:
                ok = tool_right(label, normalise(raw))
            right[label][t] += ok
            if not ok and t == args.misses:
                misses.append((label, source, path, raw))

    def pct(a, b):
        return "%.1f%%" % (100.0 * a / b) if b else "-"

    print("| code | samples | ours | uchardet | nkf --guess | ICU ucsdet |")
    print("|---|---:|---:|---:|---:|---:|")
    for label in LABELS:
        if total[label]:
            print("| %s | %d | %s |" % (TITLES[label], total[label],
                                        " | ".join(pct(right[label][t], total[label]) for t in tools)))

    def summary(title, labels):
        n = sum(total[l] for l in labels)
        cells = [pct(sum(right[l][t] for l in labels), n) for t in tools]
        print("| **%s** | %d | %s |" % (title, n, " | ".join(cells)))

    present = [l for l in LABELS if total[l]]
    summary("Japanese, all codes", [l for l in JAPANESE if total[l]])
    summary("overall (all samples)", present)
    macro = ["%.1f%%" % (100.0 * sum(right[l][t] / total[l] for l in present) / len(present)) for t in tools]
    print("| **mean of the rows** | %d | %s |" % (len(present), " | ".join(macro)))
    if args.misses:
        print("\nMisses of %s:" % args.misses, file=sys.stderr)
        for m in misses:
            print("  %-12s %-24s %s -> %s" % m, file=sys.stderr)


if __name__ == "__main__":
    main()
