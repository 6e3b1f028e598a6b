"""The keyword bench's queries, as a user's keystrokes meet the index:
python3 keyword_query_set.py WORD_FILE NATIONAL_FILE OUTPUT_FILE

Writes (UTF-8, one a line, each once, in this order) every line of WORD_FILE; every 1-, 2- and
3-character prefix of each line and of each of its words, as they appear while it is typed; and
the 100 most frequent kana pairs and the 100 most frequent kana triples of the national file's
readings, in hiragana as an input method gives them.
"""
import collections
import csv
import sys
import unicodedata

MOST_FREQUENT = 100


def typed_prefixes(lines):
    for line in lines:
        yield line
        for text in [line] + line.split():
            for length in (1, 2, 3):
                if len(text) > length:
                    yield text[:length]


def is_kana(character):
    return "\u30a1" <= character <= "\u30fc"


def frequent_kana(national_file):
    counts = {2: collections.Counter(), 3: collections.Counter()}
    with open(national_file, encoding="cp932", newline="") as file:
        for row in csv.reader(file):
            reading = unicodedata.normalize("NFKC", row[3] + row[4] + row[5])
            for length, counter in counts.items():
                for i in range(len(reading) - length + 1):
                    gram = reading[i:i + length]
                    if all(is_kana(c) for c in gram):
                        counter[gram] += 1
    for counter in counts.values():
        for gram, _ in counter.most_common(MOST_FREQUENT):
            yield "".join(chr(ord(c) - 0x60) if "\u30a1" <= c <= "\u30f6" else c for c in gram)


def main():
    word_file, national_file, output_file = sys.argv[1:4]
    with open(word_file, encoding="utf-8") as file:
        lines = [line.rstrip("\n") for line in file if line.strip()]
    queries = dict.fromkeys(list(typed_prefixes(lines)) + list(frequent_kana(national_file)))
    with open(output_file, "w", encoding="utf-8") as file:
        file.writelines(query + "\n" for query in queries)


if __name__ == "__main__":
    main()
