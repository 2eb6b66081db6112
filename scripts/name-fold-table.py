#!/usr/bin/env python3
"""Writes the letter table of FM_RowsDownload::FoldName into
runtime/formproc/make-tar.inc (between its "name-fold table" marks).

The fold of a file name is the name under which every archive reader and file
system an owner may unpack with takes names as one: each letter decomposed
(NFD), case folded, decomposed again, and its non-spacing marks dropped;
letters that a reader's upper or lower case takes as one (dotless i and i)
join as well. The table holds every character outside ASCII whose fold is
not itself, except the Hangul syllables (folded by their algorithmic
decomposition) and the marks that go. The processor needs neither the intl
nor the mbstring extension for it.

Run it with the Python of the machine the tests run on (its unicodedata):
    python3 scripts/name-fold-table.py
"""

import collections
import pathlib
import sys
import unicodedata as ud

TARGET = pathlib.Path(__file__).resolve().parent.parent / "runtime/formproc/make-tar.inc"
BEGIN = "    // name-fold table: made by scripts/name-fold-table.py (Unicode %s)\n"
END = "    // end of the name-fold table\n"
HANGUL = range(0xAC00, 0xD7A4)


def strip_marks(text):
    return "".join(ch for ch in text if ud.category(ch) != "Mn")


def base_fold(ch):
    return strip_marks(ud.normalize("NFD", ud.normalize("NFD", ch).casefold()))


def fold_table():
    chars = [chr(cp) for cp in range(0x110000) if not 0xD800 <= cp <= 0xDFFF]
    table = {ch: base_fold(ch) for ch in chars}
    parent = {}

    def find(ch):
        while parent.get(ch, ch) != ch:
            ch = parent[ch]
        return ch

    def fold(text):
        return "".join(find(x) for x in strip_marks("".join(table.get(ch, ch) for ch in text)))

    # Letters whose upper, lower or title case folds to another letter of the
    # same length join that letter; the smaller one stands for both.
    changed = True
    while changed:
        changed = False
        for ch in chars:
            mine = fold(ch)
            for other in (ch.upper(), ch.lower(), ch.title(), ud.normalize("NFC", ch)):
                theirs = fold(other)
                if theirs == mine or len(theirs) != len(mine):
                    continue
                for a, b in zip(mine, theirs):
                    ra, rb = find(a), find(b)
                    if ra != rb:
                        parent[max(ra, rb)] = min(ra, rb)
                        changed = True
    result = {}
    for ch in chars:
        if ord(ch) < 0x80 or ord(ch) in HANGUL:
            continue
        folded = fold(ch)
        if ud.category(ch) == "Mn" and folded == "":
            continue
        if folded != ch:
            result[ord(ch)] = folded
    return result


def encode(table):
    """Runs "first-last[:2]+delta" of single letters moved by one distance,
    then "target=first-last,..." for the rest, all in hexadecimal."""
    items = sorted(table.items())
    runs, rest = [], {}
    i = 0
    while i < len(items):
        cp, folded = items[i]
        if len(folded) == 1:
            delta = ord(folded) - cp
            best = (1, 1)
            for step in (1, 2):
                n = 1
                while (i + n < len(items) and items[i + n][0] == cp + step * n and len(items[i + n][1]) == 1
                       and ord(items[i + n][1]) - items[i + n][0] == delta):
                    n += 1
                if n > best[0]:
                    best = (n, step)
            n, step = best
            if n >= 4:
                runs.append("%x-%x%s%+d" % (cp, cp + step * (n - 1), ":2" if step == 2 else "", delta))
                i += n
                continue
        rest[cp] = folded
        i += 1
    by_target = collections.defaultdict(list)
    for cp, folded in rest.items():
        by_target[folded].append(cp)
    groups = []
    for folded, cps in sorted(by_target.items()):
        cps.sort()
        spans = [[cps[0], cps[0]]]
        for cp in cps[1:]:
            if cp == spans[-1][1] + 1:
                spans[-1][1] = cp
            else:
                spans.append([cp, cp])
        groups.append(",".join("%x" % ord(ch) for ch in folded) + "="
                      + ",".join("%x" % a if a == b else "%x-%x" % (a, b) for a, b in spans))
    return runs + groups


def php_lines(entries, width=110):
    lines, line = [], ""
    for entry in entries:
        if line and len(line) + 1 + len(entry) > width:
            lines.append(line)
            line = entry
        else:
            line = entry if not line else line + " " + entry
    if line:
        lines.append(line)
    text = "    const FOLD_TABLE = ''\n"
    for part in lines:
        text += "        . '%s '\n" % part
    return text.rstrip("\n") + ";\n"


def main():
    source = TARGET.read_text(encoding="utf-8")
    start = source.index("    // name-fold table:")
    end = source.index(END) + len(END)
    block = (BEGIN % ud.unidata_version) + php_lines(encode(fold_table())) + END
    TARGET.write_text(source[:start] + block + source[end:], encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
