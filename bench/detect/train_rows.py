#!/usr/bin/env python3
"""Learns the JIS X 0208 row frequencies of the EUC-JP/Shift_JIS scoring.

Reads the UTF-8 copies of the training passages listed in
corpus/manifest.tsv (split "train": the manual pages with an even name
CRC-32), counts each double-byte character's JIS row, and prints the 94
natural-log shares as the body of kRowLog in
src/platform/nls/codepage_detect.cpp.

Technical manuals say little about the rarer rows, so each share is kept
at least at a prior for its kind of row rather than trusting a zero count:
symbols, full-width letters, Greek, Cyrillic and box drawing (rows 2, 3,
6-8) 1 in 1000 each; second-level kanji (rows 48-84) 1 in 2000 each;
unassigned rows (9-15, 85-94) 1 in a million, which costs a reading a lot
without ruling it out.
"""
import math
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
corpus = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "corpus")
counts = [0] * 94
with open(os.path.join(corpus, "manifest.tsv")) as f:
    next(f)
    for line in f:
        path, label, split, _, length = line.rstrip("\n").split("\t")
        if label != "utf8" or split != "train" or length != "full":
            continue
        with open(os.path.join(corpus, path), "rb") as g:
            text = g.read().decode("utf-8", "ignore")
        for ch in text:
            try:
                b = ch.encode("euc_jp")
            except UnicodeEncodeError:
                continue
            if len(b) == 2 and 0xA1 <= b[0] <= 0xFE:
                counts[b[0] - 0xA1] += 1
total = sum(counts)


def prior(row):
    if row in (2, 3, 6, 7, 8):
        return 1e-3
    if 48 <= row <= 84:
        return 5e-4
    if 9 <= row <= 15 or row >= 85:
        return 1e-6
    return 1e-4


print("    // %d characters" % total)
for row, c in enumerate(counts, 1):
    share = max(c / total, prior(row))
    print("    %.2ff,  // row %d" % (math.log(share), row))
