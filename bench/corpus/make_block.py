#!/usr/bin/env python3
"""Writes about 1 MiB of realistic Japanese text for the load benchmarks.

Usage: make_block.py OUT ENCODING {long|short}

The prose sample of docs/samples is mixed, paragraph by paragraph and in a
fixed pseudo-random order, with the things real text has and the sample
lacks: the middle dot "・" (names, lists, compound words), full-width
brackets, ASCII words and digits. "long" keeps paragraphs of 200 to 2,000
characters on one line; "short" breaks the same characters into lines of
5 to 30. Lines end in CR LF; every run writes the same bytes.
"""
import random
import sys

out_path, encoding, lines = sys.argv[1], sys.argv[2], sys.argv[3]
rng = random.Random(1)
sample = open("docs/samples/yukimichi.txt", encoding="utf-8").read()
sentences = [s + "。" for p in sample.split("\n") for s in p.strip("　 ").split("。") if s.strip()]

names = ["ジョン・スミス", "レオナルド・ダ・ヴィンチ", "マリー・キュリー", "アガサ・クリスティ"]
compounds = ["データ・ベース", "ソフト・ウェア", "ブルー・グレー", "ニュー・ヨーク", "東京・大阪", "日・米・欧"]
ascii_words = ["UTF-8", "Shift_JIS", "version 2.4", "README.md", "HTTP/1.1", "ID 10423", "page 37", "OK"]


def phrase():
    k = rng.randrange(6)
    if k == 0:
        return "「" + rng.choice(names) + "」と彼は言った。"
    if k == 1:
        return "（" + rng.choice(compounds) + "、" + rng.choice(ascii_words) + "）"
    if k == 2:
        return "第" + str(rng.randrange(1, 200)) + "章・" + rng.choice(compounds) + "について。"
    if k == 3:
        return "・" + rng.choice(compounds) + "\n・" + rng.choice(names) + "\n"
    if k == 4:
        return " " + rng.choice(ascii_words) + " "
    return rng.choice(sentences)


paragraphs = []
size = 0
while size < 1 << 20:
    n = rng.randint(200, 2000)
    parts, length = ["　"], 1
    while length < n:
        part = rng.choice(sentences) if rng.random() < 0.85 else phrase()
        parts.append(part)
        length += len(part)
    text = "".join(parts)
    if lines == "short":
        flat, cut, i = text.replace("\n", ""), [], 0
        while i < len(flat):
            step = rng.randint(5, 30)
            cut.append(flat[i:i + step])
            i += step
        text = "\n".join(cut)
    paragraphs.append(text)
    size += len(text.encode(encoding)) + 2
open(out_path, "wb").write(("\n".join(paragraphs) + "\n").replace("\n", "\r\n").encode(encoding))
