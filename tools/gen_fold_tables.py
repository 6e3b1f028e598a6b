#!/usr/bin/env python3
"""Writes the character table of platform/text/SearchFolding.cpp: for every code point whose fold
differs from itself, its fold, as SearchFolding.h describes it.

The sources are kept ones, read at build time, with no copy of them in ours: Python's Unicode
database (NFKC, the kana's decompositions), Unicode's Unihan data and EquivalentUnifiedIdeograph
from Debian's unicode-data, the code page 932 codec's tables (Cp932Tables.inc), and the national
file, whose own spelling decides which form of a kanji the others fold to.

Variant kanji are the pairs of Japanese forms that Unihan records:
- the old forms of the Jinmeiyo list and the variants of the Joyo list (kJinmeiyoKanji,
  kJoyoKanji: 佛 and 仏, 穗 and 穂);
- the same kanji in another shape (kZVariant; kSemanticVariant where the dictionary cited marks
  it as the same, ":Z": 﨑 and 崎);
- the Japanese forms of the East Asian Character Code (kEACC's layer 7: 邊 and 辺, 澤 and 沢);
- the IBM extension kanji of code page 932 with one variant in JIS X 0208 (髙 and 高);
- the variants within JIS X 0208 (kJis0, the same kEACC character, the same Japanese readings:
  檮 and 梼, which its 1983 edition exchanged).
Never a simplified or traditional Chinese pair (kSimplifiedVariant, kTraditionalVariant) but
those within JIS X 0208, never two kanji that both stand in the Joyo or Jinmeiyo lists in their
own right, never a numeral, never two kanji whose Japanese readings part, and never a chain: each
variant folds to a kanji it is paired with itself.

usage: gen_fold_tables.py Cp932Tables.inc UNICODE_DATA_FOLDER KEN_ALL.CSV OUTPUT
"""
import bz2
import collections
import os
import re
import sys
import unicodedata

HYPHENS = "-\u2010\u2011\u2012\u2013\u2014\u2015\u2043\u2212\uFE58\uFE63\uFF0D"
WAVE_DASHES = "~\u301C\uFF5E"
SOUND_MARKS = {"\u309B": "\u3099", "\u309C": "\u309A", "\uFF9E": "\u3099", "\uFF9F": "\u309A"}
SMALL_KE = "\u30F6\u30F5"  # ヶ ヵ
GA = "\u30AB\u3099"


def cp932_repertoire(tables):
    text = open(tables, encoding="utf-8").read()
    chars = set()
    for name in ("kSingleByteToUnicode", "kDoubleByteToUnicode"):
        body = re.search(name + r"\[\d+\] = \{(.*?)\};", text, re.S).group(1)
        chars.update(int(v, 16) for v in re.findall(r"0x([0-9A-F]{4})", body))
    chars.discard(0xFFFF)
    return chars


def unihan(folder, name):
    fields = collections.defaultdict(dict)
    with bz2.open(os.path.join(folder, name), "rt", encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t")
            fields[field][int(code[2:], 16)] = value
    return fields


def code_points(value):
    return [int(v, 16) for v in re.findall(r"U\+([0-9A-F]+)", value)]


def eacc_layers(eacc):
    """The kanji of each kEACC character by layer: a layer's plane is the first one's plus six."""
    groups = collections.defaultdict(dict)
    for code, value in eacc.items():
        plane = int(value[:2], 16) - 0x21
        groups[(plane % 6, value[2:])][plane // 6] = code
    return groups.values()


def variant_pairs(folder, cp932):
    variants = unihan(folder, "Unihan_Variants.txt.bz2")
    other = unihan(folder, "Unihan_OtherMappings.txt.bz2")
    sources = unihan(folder, "Unihan_IRGSources.txt.bz2")
    numeric = unihan(folder, "Unihan_NumericValues.txt.bz2")
    readings = unihan(folder, "Unihan_Readings.txt.bz2")

    chinese = set()
    for field in ("kSimplifiedVariant", "kTraditionalVariant"):
        for a, value in variants[field].items():
            chinese.update(frozenset((a, b)) for b in code_points(value))
    japanese = set(sources["kIRG_JSource"]) | cp932
    standard = {c for c, v in other["kJoyoKanji"].items() if "U+" not in v}
    standard |= {c for c, v in other["kJinmeiyoKanji"].items() if "U+" not in v}
    numerals = set().union(*(numeric[f] for f in numeric))

    def kun(c):
        return set(readings["kJapaneseKun"].get(c, "").split())

    def same_readings(a, b):
        return all(readings[f].get(a) and readings[f].get(a) == readings[f].get(b)
                   for f in ("kJapaneseKun", "kJapaneseOn"))

    def acceptable(a, b, chinese_too=False):
        if a == b or (frozenset((a, b)) in chinese and not chinese_too):
            return False
        if not (a in japanese and b in japanese) or (a in standard and b in standard):
            return False
        if a in numerals or b in numerals:
            return False
        return not (kun(a) and kun(b) and not kun(a) & kun(b))

    pairs = set()
    # The official lists pair an old form with its new one: taken as they are.
    for field in ("kJinmeiyoKanji", "kJoyoKanji"):
        for a, value in other[field].items():
            pairs.update(frozenset((a, b)) for b in code_points(value))
    for a, value in variants["kZVariant"].items():
        pairs.update(frozenset((a, b)) for b in code_points(value) if acceptable(a, b))
    for a, value in variants["kSemanticVariant"].items():
        for item in value.split():
            b = code_points(item)[0]
            if re.search(r":Z(,|$)", item) and acceptable(a, b):
                pairs.add(frozenset((a, b)))
    for layers in eacc_layers(other["kEACC"]):
        if 0 in layers and 7 in layers and acceptable(layers[0], layers[7]):
            pairs.add(frozenset((layers[0], layers[7])))
        # JIS X 0208 holds both with the same Japanese readings: its own variants, such as the
        # forms that 1983 exchanged, whether or not Chinese also pairs them.
        both = [c for c in layers.values() if c in other["kJis0"]]
        if len(both) == 2 and same_readings(*both) and acceptable(*both, chinese_too=True):
            pairs.add(frozenset(both))
    jis = set(other["kJis0"])
    for a in other["kIBMJapan"]:
        if a in jis:
            continue
        targets = {b for f in ("kSemanticVariant", "kZVariant") for b in code_points(variants[f].get(a, "")) if b in jis}
        if len(targets) == 1 and acceptable(a, next(iter(targets))):
            pairs.add(frozenset((a, targets.pop())))
    return pairs, standard, jis


def national_counts(path):
    with open(path, "rb") as f:
        return collections.Counter(f.read().decode("cp932", errors="replace"))


def variant_forms(pairs, preference):
    """Each kanji to the form it folds to: the preferred kanji first take every partner left; no chains."""
    partners = collections.defaultdict(set)
    for pair in pairs:
        a, b = tuple(pair)
        partners[a].add(b)
        partners[b].add(a)
    form = {}
    for c in sorted(partners, key=preference):
        if c in form:
            continue
        form[c] = c
        for partner in partners[c]:
            form.setdefault(partner, c)
    return {c: f for c, f in form.items() if c != f}


def radicals(folder):
    mapping = {}
    for line in open(os.path.join(folder, "EquivalentUnifiedIdeograph.txt"), encoding="utf-8"):
        line = line.split("#")[0].strip()
        if not line:
            continue
        codes, target = (part.strip() for part in line.split(";"))
        first, _, last = codes.partition("..")
        for c in range(int(first, 16), int(last or first, 16) + 1):
            mapping[c] = int(target, 16)
    return mapping


def main():
    tables, folder, national, output = sys.argv[1:5]
    cp932 = cp932_repertoire(tables)
    pairs, standard, jis = variant_pairs(folder, cp932)
    counts = national_counts(national)
    # The national file's spelling first, then code page 932, the official lists, JIS X 0208.
    kanji_form = variant_forms(
        pairs, lambda c: (-counts[chr(c)], c not in cp932, c not in standard, c not in jis, c))
    radical_form = radicals(folder)

    def fold_unit(c):
        """One character of an NFKC result, folded."""
        code = ord(c)
        if c in HYPHENS:
            return "-"
        if c in WAVE_DASHES:
            return "~"
        if c in SOUND_MARKS:
            return SOUND_MARKS[c]
        if 0x3041 <= code <= 0x3096 or code in (0x309D, 0x309E):
            c = chr(code + 0x60)  # hiragana to katakana
        if c in SMALL_KE:
            return GA
        if 0x30A0 <= ord(c) <= 0x30FF:
            return unicodedata.normalize("NFD", c)
        if 0xFE00 <= code <= 0xFE0F or 0xE0100 <= code <= 0xE01EF:
            return ""  # variation selectors
        if code < 0x250:
            return c.lower() if len(c.lower()) == 1 else c
        code = radical_form.get(code, code)
        return chr(kanji_form.get(code, code))

    def fold(c):
        if c in SOUND_MARKS:
            return SOUND_MARKS[c]
        normal = unicodedata.normalize("NFKC", c)
        if len(normal) > 1 and " " in normal:
            normal = c  # a space stays a character of its own: a spacing accent, a phrase as one sign
        return "".join(fold_unit(u) for u in normal)

    mappings = []
    for code in list(range(0xD800)) + list(range(0xE000, 0x10000)) + list(range(0x20000, 0x30000)) + list(
            range(0xE0100, 0xE01F0)):
        c = chr(code)
        folded = fold(c)
        again = "".join(fold(u) for u in folded)
        assert again == folded, "fold not stable at U+%04X" % code
        if folded != c:
            mappings.append((code, folded.encode("utf-16-le")))

    pool = []
    lines = [
        "// Generated at build time by tools/gen_fold_tables.py from Python's Unicode database",
        "// (version %s), Unihan, Cp932Tables.inc and the national file. Do not edit." % unicodedata.unidata_version,
        "struct FoldMapping {",
        "  char32_t from;",
        "  std::uint16_t start, length;  // in kFoldPool, UTF-16 units",
        "};",
        "constexpr FoldMapping kFoldMappings[] = {",
    ]
    for code, folded in mappings:
        units = [int.from_bytes(folded[i:i + 2], "little") for i in range(0, len(folded), 2)]
        lines.append("    {0x%04X, %d, %d}," % (code, len(pool), len(units)))
        pool.extend(units)
    lines.append("};")
    lines.append("constexpr char16_t kFoldPool[] = {")
    for i in range(0, len(pool), 12):
        lines.append("    " + " ".join("0x%04X," % c for c in pool[i:i + 12]))
    lines.append("};")
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
