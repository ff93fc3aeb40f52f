#!/usr/bin/env python3
"""Compares the detectors on the legacy-code corpus (make_legacy_corpus.py).

A sample counts as right for a tool when decoding its bytes in the code the
tool names gives exactly the text of the sample (so ISO-8859-1 named
windows-1252 is right for a text without the bytes 80-9F, and GB2312 named
GB18030). Decoding is ICU's (uconv), for every tool alike; ours is decoded
by the library itself (detect_tool --decode prints the text's FNV-1a hash).
Prints a markdown table per code and in total.
"""
import argparse
import os
import subprocess
from collections import defaultdict


def run_batched(cmd, paths, via_stdin, sep):
    out = {}
    for i in range(0, len(paths), 400):
        chunk = paths[i:i + 400]
        if via_stdin:
            r = subprocess.run(cmd, input="\n".join(chunk) + "\n", capture_output=True, text=True)
        else:
            r = subprocess.run(cmd + chunk, capture_output=True, text=True)
        for line in r.stdout.splitlines():
            if sep in line:
                p, a = line.split(sep, 1)
                out[p] = a.strip()
        if len(chunk) == 1 and chunk[0] not in out:
            out[chunk[0]] = r.stdout.strip()
    return out


def fnv1a(data):
    h = 14695981039346656037
    for c in data:
        h = ((h ^ c) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


def decodes_exactly(path, name, want):
    if name.lower() in ("", "unknown", "none", "error", "binary", "ascii/unknown"):
        return False
    r = subprocess.run(["uconv", "-f", name, "-t", "utf-8", "--callback", "stop", path], capture_output=True)
    return r.returncode == 0 and r.stdout == want


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--corpus", default=os.path.join(here, "corpus-legacy"))
    ap.add_argument("--ours", help="path of detect_tool")
    ap.add_argument("--icu", required=True, help="path of ucsdet_tool")
    ap.add_argument("--length", choices=["full", "short"], default="full")
    ap.add_argument("--misses", metavar="TOOL")
    args = ap.parse_args()
    rows = []
    with open(os.path.join(args.corpus, "manifest.tsv")) as f:
        next(f)
        for line in f:
            path, code, lang, length = line.rstrip("\n").split("\t")
            if length == args.length:
                rows.append((os.path.join(args.corpus, path), code, lang))
    paths = [r[0] for r in rows]
    answers = {"uchardet": run_batched(["uchardet"], paths, False, ": "),
               "icu": run_batched([args.icu], paths, True, "\t")}
    if args.ours:
        answers["ours"] = run_batched([args.ours, "--decode"], paths, True, "\t")
    tools = list(answers)
    right = defaultdict(lambda: defaultdict(int))
    total = defaultdict(int)
    misses = []
    for path, code, lang in rows:
        want = open(path + ".utf8", "rb").read()
        total[code] += 1
        for t in tools:
            a = answers[t].get(path, "")
            if t == "ours":
                name, _, digest = a.partition("\t")
                ok = digest == "%016x" % fnv1a(want)
            else:
                name = a
                ok = decodes_exactly(path, a, want)
            right[code][t] += ok
            if not ok and t == args.misses:
                misses.append((code, lang, path, name))
    print("| code | samples | " + " | ".join(tools) + " |")
    print("|---|---:|" + "---:|" * len(tools))
    for code in sorted(total):
        print("| %s | %d | %s |" % (code, total[code], " | ".join(
            "%.1f%%" % (100.0 * right[code][t] / total[code]) for t in tools)))
    n = sum(total.values())
    print("| **all** | %d | %s |" % (n, " | ".join(
        "**%.1f%%**" % (100.0 * sum(right[c][t] for c in total) / n) for t in tools)))
    for m in misses:
        print("  %-14s %-6s %s -> %s" % m)


if __name__ == "__main__":
    main()
