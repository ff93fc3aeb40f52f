#!/usr/bin/env python3
"""Builds the encoding-detection corpus from documents Debian ships.

Japanese passages come from the Japanese manual pages (manpages-ja) and the
Japanese documentation packages (debian-reference-ja, debian-faq-ja,
maint-guide-ja, developers-reference-ja, aptitude-doc-ja). Each passage is
cut to the characters ISO-2022-JP can carry (JIS X 0208 and ASCII), so that
every code below holds exactly the same text, then converted with iconv and
cut to its first 1024 bytes, the amount the file readers judge.

English samples come from /usr/share/common-licenses and English manual
pages; binary samples from executables, libraries, compressed files, images,
fonts and message catalogues on the system.

Split: manual pages whose name has an even CRC-32 are the training half
(train_rows.py learns the JIS row frequencies from them); the odd half and
all documentation packages are held out. English and binary samples are
never used for training.

Every Japanese passage also gives a short sample: up to 24 characters from
its first line with Japanese, the size of a one-line note, where the codes
are much harder to tell apart.

Output: corpus/<label>/<id>, and corpus/manifest.tsv with the columns
path, label, split, source, length (full or short). Python 3 standard library and iconv only.
"""
import argparse
import gzip
import html
import os
import random
import re
import subprocess
import sys
import zlib

LIMIT = 1024

# label -> (iconv target, byte-order mark to prepend)
JAPANESE_CODES = {
    "sjis": ("CP932", b""),
    "euc": ("EUC-JP", b""),
    "jis": ("ISO-2022-JP", b""),
    "utf8": ("UTF-8", b""),
    "utf8bom": ("UTF-8", b"\xef\xbb\xbf"),
    "utf16le": ("UTF-16LE", b""),
    "utf16lebom": ("UTF-16LE", b"\xff\xfe"),
    "utf16be": ("UTF-16BE", b""),
    "utf16bebom": ("UTF-16BE", b"\xfe\xff"),
    "utf7": ("UTF-7", b""),
}

DOC_GLOBS = [
    ("debian-reference-ja", "/usr/share/debian-reference", r"\.ja\.html$"),
    ("debian-reference-ja", "/usr/share/debian-reference", r"\.ja\.txt\.gz$"),
    ("debian-faq-ja", "/usr/share/doc/debian/FAQ", r"\.ja\.(html|txt\.gz)$"),
    ("maint-guide-ja", "/usr/share/doc/maint-guide-ja", r"\.html$"),
    ("developers-reference-ja", "/usr/share/developers-reference/ja", r"\.(html|txt)$"),
    ("aptitude-doc-ja", "/usr/share/doc/aptitude/html/ja", r"\.html$"),
]


def iconv(data, src, dst, lenient=False):
    args = ["iconv", "-f", src, "-t", dst]
    if lenient:
        args.insert(1, "-c")
    r = subprocess.run(args, input=data, capture_output=True)
    if r.returncode != 0 and not lenient:
        return None
    return r.stdout


def read_any(path):
    with open(path, "rb") as f:
        data = f.read()
    if path.endswith(".gz"):
        data = gzip.decompress(data)
    return data


def strip_roff(text):
    out = []
    for line in text.splitlines():
        if line.startswith((".\\\"", "'\\\"")):
            continue
        if line.startswith((".", "'")):
            # keep the words of macros that carry text (.SH, .B, .I, .TP ...)
            parts = line.split(None, 1)
            if len(parts) == 2 and parts[0][1:] in ("SH", "SS", "B", "I", "BR", "IR", "RB", "BI", "IB", "RI"):
                out.append(parts[1].replace('"', ""))
            continue
        line = re.sub(r"\\f[BIRP1-4]|\\f\[[A-Z]*\]|\\\(..|\\\*\(..|\\&|\\e", "", line)
        out.append(line.replace("\\-", "-"))
    return "\n".join(out)


def strip_html(text):
    text = re.sub(r"(?is)<(script|style)\b.*?</\1>", "", text)
    text = re.sub(r"(?s)<!--.*?-->", "", text)
    text = re.sub(r"<[^>]+>", "", text)
    text = html.unescape(text)
    text = re.sub(r"[ \t]+\n", "\n", text)
    return re.sub(r"\n{3,}", "\n\n", text)


def jis_clean(text):
    """The text cut to what ISO-2022-JP holds, so every code carries it."""
    raw = iconv(text.encode("utf-8"), "UTF-8", "ISO-2022-JP", lenient=True)
    back = iconv(raw, "ISO-2022-JP", "UTF-8", lenient=True)
    return back.decode("utf-8", "replace")


def japanese_count(text):
    return sum(1 for c in text if ord(c) >= 0x3000)


def passages(text, step, most, length=1100):
    """Slices of `text`: from its start and from line starts every `step`."""
    out = []
    off = 0
    while off < len(text) and len(out) < most:
        if off:
            nl = text.find("\n", off)
            if nl < 0:
                break
            off = nl + 1
        out.append(text[off:off + length])
        off += step
    return out


def japanese_documents():
    docs = []  # (source, name, text, split)
    mandir = "/usr/share/man/ja"
    for root, _, files in os.walk(mandir):
        for f in sorted(files):
            path = os.path.join(root, f)
            if os.path.islink(path):
                continue
            try:
                text = read_any(path).decode("utf-8")
            except (UnicodeDecodeError, OSError, EOFError):
                continue
            split = "train" if zlib.crc32(f.encode()) % 2 == 0 else "test"
            docs.append(("manpages-ja", f, strip_roff(text), split))
    for pkg, base, pattern in DOC_GLOBS:
        for root, _, files in os.walk(base):
            for f in sorted(files):
                if not re.search(pattern, f):
                    continue
                path = os.path.join(root, f)
                try:
                    text = read_any(path).decode("utf-8")
                except (UnicodeDecodeError, OSError, EOFError):
                    continue
                if f.endswith((".html", ".htm")):
                    text = strip_html(text)
                docs.append((pkg, f, text, "test"))
    return docs


def write(out, label, ident, data, split, source, manifest, length="full"):
    d = os.path.join(out, label)
    os.makedirs(d, exist_ok=True)
    path = os.path.join(d, ident)
    with open(path, "wb") as f:
        f.write(data[:LIMIT])
    manifest.append((os.path.relpath(path, out), label, split, source, length))


def short_text(chunk, length=40):
    """A short file's worth: from the first line with Japanese, `length`
    characters at most."""
    first = next((i for i, c in enumerate(chunk) if ord(c) >= 0x3000), None)
    if first is None:
        return ""
    start = chunk.rfind("\n", 0, first) + 1
    return chunk[start:start + length].strip()


def build_japanese(out, manifest, per_doc, big_per_doc, short_chars):
    count = 0
    for source, name, text, split in japanese_documents():
        big = name.endswith(".txt.gz") or len(text) > 200000
        step = 5000 if big else 3000
        for k, chunk in enumerate(passages(text, step, big_per_doc if big else per_doc)):
            chunk = jis_clean(chunk)
            if japanese_count(chunk[:512]) < 20:
                continue
            ident = "%s-%s-%d" % (source, re.sub(r"[^A-Za-z0-9._-]", "_", name), k)
            short = short_text(chunk, short_chars)
            for text_, length in ((chunk, "full"), (short, "short")):
                if length == "short" and japanese_count(text_) < 4:
                    continue
                src = text_.encode("utf-8")
                for label, (target, bom) in JAPANESE_CODES.items():
                    data = iconv(src, "UTF-8", target)
                    if data is None:
                        continue
                    write(out, label, ident + ("-short" if length == "short" else ""), bom + data, split,
                          source, manifest, length)
            count += 1
    return count


def build_english(out, manifest, most):
    files = []
    for root, _, names in os.walk("/usr/share/common-licenses"):
        files += [os.path.join(root, n) for n in sorted(names)]
    for root, _, names in os.walk("/usr/share/man/man1"):
        files += [os.path.join(root, n) for n in sorted(names) if n.endswith(".gz")]
    for root, _, names in os.walk("/usr/share/doc"):
        files += [os.path.join(root, n) for n in sorted(names) if n == "copyright"]
    rng = random.Random(1024)
    rng.shuffle(files)
    count = skipped = 0
    for path in files:
        if count >= most:
            break
        if os.path.islink(path):
            continue
        try:
            data = read_any(path)
        except (OSError, EOFError):
            continue
        for off in (0, 4096):
            chunk = data[off:off + LIMIT]
            if len(chunk) < 64:
                continue
            if max(chunk) < 0x80:
                label = "ascii"
            else:
                try:
                    chunk.decode("utf-8")
                    label = "english-utf8"
                except UnicodeDecodeError:
                    try:  # a cut character at the end is still UTF-8
                        chunk[:-3].decode("utf-8")
                        label = "english-utf8"
                    except UnicodeDecodeError:
                        skipped += 1  # Latin-1 and other legacy codes: no single truth
                        continue
            ident = "%s-%d" % (re.sub(r"[^A-Za-z0-9._-]", "_", path.strip("/")), off)
            write(out, label, ident, chunk, "test", "english", manifest)
            count += 1
    return count, skipped


def build_binary(out, manifest, per_kind):
    kinds = {
        "elf": (["/usr/bin", "/usr/lib/x86_64-linux-gnu"], r"^[^.]+$|\.so(\.\d+)*$"),
        "gzip": (["/usr/share/doc"], r"\.gz$"),
        "png": (["/usr/share"], r"\.png$"),
        "image": (["/usr/share"], r"\.(gif|jpe?g|ico|bmp)$"),
        "font": (["/usr/share/fonts"], r"\.(ttf|otf|ttc|pfb)$"),
        "mo": (["/usr/share/locale"], r"\.mo$"),
        "archive": (["/var/cache/apt/archives", "/usr/share"], r"\.(deb|xz|bz2|zst|zip)$"),
    }
    rng = random.Random(7)
    count = 0
    for kind, (dirs, pattern) in kinds.items():
        found = []
        for d in dirs:
            for root, _, names in os.walk(d):
                found += [os.path.join(root, n) for n in names if re.search(pattern, n)]
                if len(found) > 20000:
                    break
        found = sorted(p for p in found if os.path.isfile(p) and not os.path.islink(p))
        rng.shuffle(found)
        taken = 0
        for path in found:
            if taken >= per_kind:
                break
            try:
                with open(path, "rb") as f:
                    data = f.read(LIMIT)
            except OSError:
                continue
            if len(data) < 64 or (kind == "elf" and not data.startswith(b"\x7fELF")):
                continue
            ident = "%s-%s" % (kind, re.sub(r"[^A-Za-z0-9._-]", "_", path.strip("/")))
            write(out, "binary", ident, data, "test", kind, manifest)
            taken += 1
            count += 1
    return count


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus"))
    ap.add_argument("--per-doc", type=int, default=3, help="passages per ordinary document")
    ap.add_argument("--per-big-doc", type=int, default=40, help="passages per long text document")
    ap.add_argument("--short-chars", type=int, default=24, help="length of the short samples")
    ap.add_argument("--english", type=int, default=400)
    ap.add_argument("--binary-per-kind", type=int, default=60)
    args = ap.parse_args()
    if os.path.exists(os.path.join(args.out, "manifest.tsv")):
        import shutil
        shutil.rmtree(args.out)
    os.makedirs(args.out, exist_ok=True)
    manifest = []
    jp = build_japanese(args.out, manifest, args.per_doc, args.per_big_doc, args.short_chars)
    en, en_skipped = build_english(args.out, manifest, args.english)
    bi = build_binary(args.out, manifest, args.binary_per_kind)
    with open(os.path.join(args.out, "manifest.tsv"), "w") as f:
        f.write("path\tlabel\tsplit\tsource\tlength\n")
        for row in manifest:
            f.write("\t".join(row) + "\n")
    print("Japanese passages: %d (x %d codes), English samples: %d (%d legacy-coded skipped), binary: %d"
          % (jp, len(JAPANESE_CODES), en, en_skipped, bi), file=sys.stderr)


if __name__ == "__main__":
    main()
