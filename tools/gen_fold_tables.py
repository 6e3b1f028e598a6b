#!/usr/bin/env python3
"""Writes the width-folding tables of platform/text/SearchFolding.cpp.

For every character that code page 932 decodes to (read from the codec's own tables,
Cp932Tables.inc) whose NFKC form differs from itself, the NFKC form; and the kana that NFKC
composes with a following voiced or semi-voiced sound mark, which is how half-width katakana
such as "ｶﾞ" become one character. Run at build time, so that the tables follow Python's
Unicode database and the codec's tables without a copy in the sources.

usage: gen_fold_tables.py Cp932Tables.inc OUTPUT
"""
import re
import sys
import unicodedata


def cp932_repertoire(tables):
    text = open(tables, encoding="utf-8").read()
    chars = set()
    for name in ("kSingleByteToUnicode", "kDoubleByteToUnicode"):
        body = re.search(name + r"\[\d+\] = \{(.*?)\};", text, re.S).group(1)
        chars.update(int(v, 16) for v in re.findall(r"0x([0-9A-F]{4})", body))
    chars.discard(0xFFFF)
    return sorted(chars)


def main():
    tables, output = sys.argv[1], sys.argv[2]
    mappings = []
    for code in cp932_repertoire(tables):
        char = chr(code)
        folded = unicodedata.normalize("NFKC", char)
        if folded != char and all(ord(c) < 0x10000 for c in folded):
            mappings.append((code, folded))
    compositions = []
    for base in range(0x3040, 0x3100):
        for mark in (0x3099, 0x309A):
            composed = unicodedata.normalize("NFC", chr(base) + chr(mark))
            if len(composed) == 1:
                compositions.append((base, mark, ord(composed)))

    pool = []
    lines = [
        "// Generated at build time by tools/gen_fold_tables.py from Cp932Tables.inc and Python's",
        "// Unicode database (version %s). Do not edit." % unicodedata.unidata_version,
        "struct NfkcMapping {",
        "  char16_t from;",
        "  std::uint16_t start, length;  // in kNfkcPool",
        "};",
        "constexpr NfkcMapping kNfkcMappings[] = {",
    ]
    for code, folded in mappings:
        lines.append("    {0x%04X, %d, %d}," % (code, len(pool), len(folded)))
        pool.extend(ord(c) for c in folded)
    lines.append("};")
    lines.append("constexpr char16_t kNfkcPool[] = {")
    for i in range(0, len(pool), 12):
        lines.append("    " + " ".join("0x%04X," % c for c in pool[i:i + 12]))
    lines.append("};")
    lines.append("struct KanaComposition {")
    lines.append("  char16_t base, mark, composed;")
    lines.append("};")
    lines.append("constexpr KanaComposition kKanaCompositions[] = {")
    for base, mark, composed in compositions:
        lines.append("    {0x%04X, 0x%04X, 0x%04X}," % (base, mark, composed))
    lines.append("};")
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
