#!/usr/bin/env python3
"""Builds the short-word set: Japanese words of 2 to 5 characters in UTF-16.

The words are the first 2, 3, 4 and 5 characters of every run of kana and
kanji in the UTF-8 passages of the detection corpus (make_corpus.py), the
first 3,000 in code-point order. Each is written without byte-order mark
in UTF-16LE (OUT/le/N) and UTF-16BE (OUT/be/N), and in Shift_JIS, EUC-JP and
UTF-8 (OUT/sjis/N, ...), with OUT/<form>/list naming the files; English
words and phrases of 2 to 15 bytes from /usr/share/common-licenses, with
and without a line end, go to OUT/ascii. detect_tool over each list shows
what the readers call them.
"""
import argparse
import glob
import os
import re

ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
ap.add_argument("--corpus", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus"))
ap.add_argument("--out", default="/tmp/short-words")
args = ap.parse_args()

words = set()
for p in sorted(glob.glob(os.path.join(args.corpus, "utf8", "*")))[:800]:
    text = open(p, "rb").read().decode("utf-8", "ignore")
    for run in re.findall(r"[\u3041-\u30ff\u4e00-\u9fff]+", text):
        for n in range(2, 6):
            if len(run) >= n:
                words.add(run[:n])
words = sorted(words)[:3000]
english = set()
for p in glob.glob("/usr/share/common-licenses/*"):
    if os.path.isfile(p):
        t = open(p, errors="ignore").read()
        english.update(re.findall(r"[A-Za-z0-9][A-Za-z0-9 ,.'()-]{3,14}", t))
        english.update(re.findall(r"[A-Za-z]{2,15}", t))
forms = {"le": [w.encode("utf-16-le") for w in words], "be": [w.encode("utf-16-be") for w in words],
         "sjis": [w.encode("cp932") for w in words], "euc": [w.encode("euc_jp") for w in words],
         "utf8": [w.encode("utf-8") for w in words],
         "ascii": [e.encode() + end for e in sorted(english) for end in (b"", b"\n")]}
for form, items in forms.items():
    folder = os.path.join(args.out, form)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "list"), "w") as lst:
        for i, b in enumerate(items):
            path = os.path.join(folder, str(i))
            open(path, "wb").write(b)
            lst.write(path + "\n")
    print(form, len(items))
