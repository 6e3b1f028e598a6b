"""The keyword search as a straightforward scan in plain Python, the yardstick for the index:
python3 keyword_scan.py NATIONAL_FILE BUSINESS_FILE QUERY_FILE REPETITIONS

Prepares one string per row, as the index prepares its texts (the code, the address and the
reading, or the address with the street part and the name, folded: NFKC, katakana, lower
case), then answers every query of QUERY_FILE (UTF-8, one a line) REPETITIONS times by testing
every row, one term after the other: a term of digits and hyphens against the start of the
code, any other with `in`.
Prints the mean seconds per query (time.perf_counter; reading and preparing are left out), then
the number of hits of each query, one a line.
"""
import csv
import sys
import time
import unicodedata

KATAKANA = {code: code + 0x60 for code in range(0x3041, 0x3097)}


def fold(text):
    return unicodedata.normalize("NFKC", text).translate(KATAKANA).lower()


def prepared_rows(national, business):
    rows = []
    with open(national, encoding="cp932", newline="") as file:
        for row in csv.reader(file):
            rows.append(row[2] + "\n" + fold(row[6] + row[7] + row[8] + "\n" + row[3] + row[4] + row[5]))
    with open(business, encoding="cp932", newline="") as file:
        for row in csv.reader(file):
            rows.append(row[7] + "\n" + fold(row[3] + row[4] + row[5] + row[6] + "\n" + row[2]))
    return rows


def hits(rows, query):
    terms = fold(query).split()
    codes = [t.replace("-", "") for t in terms if all(c in "0123456789-" for c in t)]
    words = [t for t in terms if not all(c in "0123456789-" for c in t)]
    for code in codes:
        rows = [row for row in rows if row.startswith(code)]
    for word in words:
        rows = [row for row in rows if word in row]
    return len(rows)


def main():
    national, business, query_file, repetitions = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    rows = prepared_rows(national, business)
    with open(query_file, encoding="utf-8") as file:
        queries = [line.rstrip("\n") for line in file if line.strip()]
    start = time.perf_counter()
    for _ in range(repetitions):
        counts = [hits(rows, query) for query in queries]
    seconds = (time.perf_counter() - start) / (repetitions * len(queries))
    print(repr(seconds))
    print("\n".join(str(count) for count in counts))


if __name__ == "__main__":
    main()
