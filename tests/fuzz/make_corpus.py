#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpus for the booklet fuzz target: one small book file per case.

Run it from anywhere; it rewrites the corpus folder beside it. The files are committed, so this is
needed only to change the seeds.
"""
import pathlib

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"


def lines(count, end=b"\r\n", prefix=b"line "):
    return b"".join(prefix + str(i).encode() + end for i in range(1, count + 1))


SEEDS = {
    # Terminators.
    "empty": b"",
    "single-line": b"one line of text",
    "single-cr": b"\r",
    "cr-only": b"first\rsecond\rthird\r",
    "crlf-only": b"first\r\nsecond\r\nthird\r\n",
    "lone-lf": b"first\nstill first\nand still\r\nsecond",
    "mixed-ends": b"a\rb\r\nc\n\rd\r\r\ne\n\n\r\n",
    "empty-lines": b"\r\n\r\n\r\r\r\n\r",
    "no-final-terminator": b"first\r\nlast without end",
    "cr-cr-lf": b"a\r\r\nb\r\r\r\nc",
    # Markers in each form, and comments.
    "markers": b"text\r\n#NP\r\nnext\r\n#np\r\nthen\r\n#Np\r\n#nP\r\n# new page Np\r\nend\r\n",
    "marker-first": b"#NP\r\nsecond\r\n",
    "comment-first": b"#remark\r\nsecond\r\n#dropped\r\n",
    "marker-last": b"text\r\n#NP\r\n",
    "marker-last-unterminated": b"text\r\n#np",
    "marker-lone-lf": b"text\r\n#NP\nnot a line of its own\r\nafter\r\n",
    "marker-lf-np": b"text\r\n#\nNP\r\nafter\r\n",
    "markers-in-a-row": b"x\r\n" + b"#NP\r\n" * 6 + b"y\r\n",
    "comments": b"keep\r\n#\r\n#remark\r\n##\r\n#N\r\n#P\r\nNP\r\nnp\r\n # not a comment\r\n",
    "hash-np-only": b"x\r#NP\r#np\r#N P\r#nP \r",
    "marker-after-header": lines(33) + b"#NP\r\nnext page\r\n",
    "marker-fills-to-boundary": lines(32) + b"#NP\r\n" + lines(40),
    # Bytes 0 to 255.
    "all-bytes": bytes(range(256)),
    "all-bytes-lines": b"".join(bytes([b]) + b"\r\n" for b in range(256)),
    "nul-bytes": b"\0\0\0\r\n\0text\0\r\n#\0NP\r\n#\0np\r\n",
    "utf8": "Grüße\r\nκαλημέρα\r\n日本語\r\n😀\r\n".encode(),
    "bad-utf8": b"ok\r\n\xc0\xaf\r\n\xed\xa0\x80\r\n\xf4\x90\x80\x80\r\n\xe2\x82\r\n\xff\r\n",
    "cp1252": b"caf\xe9\r\n\x80 euro\r\n\x81\x8d\x8f\x90\x9d\r\n",
    # Page-boundary sizes: pages hold 34 body rows; the third page holding 32 to 34 of them,
    # exactly four and seven pages, and a line either side.
    "page-one-full": lines(34),
    "page-one-plus-one": lines(35),
    "page-three-32": lines(100),
    "page-three-33": lines(101),
    "page-three-34": lines(102),
    "four-pages-exact": lines(136),
    "four-pages-minus-one": lines(135),
    "seven-pages-33": lines(237, end=b"\r"),
    "seven-pages-34": lines(238, end=b"\r"),
    "eight-pages-exact": lines(272, end=b"\r", prefix=b""),
    "cr-per-page": b"\r" * 136,
    "long-line": b"x" * 3000 + b"\n" + b"y" * 1000 + b"\r\nshort",
    # Lines ended by LF alone, in a file without a single CR; and one late CR that keeps the
    # rule of CRs.
    "lf-only": b"first\nsecond\nthird\n",
    "lf-single": b"\n",
    "lf-empty-lines": b"\n\na\n\n\nb",
    "lf-markers-comments": b"#first\ntext\n#NP\nnext\n#remark\n#\n# new page Np\nend\n#np",
    "lf-no-final": b"a\nb\nlast without end",
    "lf-pages": lines(101, end=b"\n"),
    "lf-marker-fills": lines(32, end=b"\n") + b"#NP\n" + lines(40, end=b"\n"),
    "lf-late-cr": lines(50, end=b"\n") + b"#NP\nlast\r",
    "lf-utf8": "Grüße\nκαλημέρα\n日本語\n".encode(),
    # Page field texts taken from the input's tail.
    "tail-page-3": lines(140) + b"  3 ",
    "tail-page-number-big": lines(10) + b"99999999999",
    "tail-signed": lines(5) + b"\r\n-3",
    "tail-plus": lines(5) + b"\r\n +2",
    "tail-tab": lines(5) + b"\r\n\t4\t",
    # Columns for the wrap: tabs at every column, wide characters, marks, joined emoji, and
    # Windows-1252 with a soft hyphen.
    "tabs": b"a\tbc\tdef\tghij\tklmno\tpqrstu\tvwxyzab\tcdefghij\tk\r\n\t\tindented words\r\n",
    "cjk": "中文中文中文中文中文中文中文中文 mixed 日本語のテキスト,ＦＵＬＬ\r\n".encode(),
    "combining": "e\u0301e\u0301 a\u0301b\u0301c\u0301 \u0301x y\u0308\u0323z\r\n\u0301start\r\n".encode(),
    "emoji-joined": "👨\u200d👩\u200d👧 👍🏽 🇩🇪 ☺\ufe0f\t中\u200b文\r\n".encode(),
    "cp1252-tabs": b"caf\xe9\tcr\xe8me\xad br\xfbl\xe9e\t\x80 euro\xad\xad\r\n\t\xe9\r\n",
    # Its third byte makes the width 1: rows of one wide character, the last of them alone.
    "wide-at-width-one": "x\t0中文\n語".encode(),
    "mixed-columns-lf": "\tx\t中\te\u0301\t😀\tend\n한국어 텍스트\u1161\n".encode(),
}


def main():
    CORPUS.mkdir(exist_ok=True)
    for old in CORPUS.iterdir():
        old.unlink()
    for name, data in SEEDS.items():
        (CORPUS / name).write_bytes(data)
    print(f"{len(SEEDS)} seeds in {CORPUS}")


if __name__ == "__main__":
    main()
