"""The keyword search as a straightforward scan in plain Python, the yardstick for the index:
python3 keyword_scan.py NATIONAL_FILE BUSINESS_FILE QUERY_FILE

Prepares one string per row, as the index prepares its texts (the code, the address and the
reading, or the address with the street part and the name, folded: NFKC, katakana, lower
case), then answers every query of QUERY_FILE (UTF-8, one a line) once by testing every row,
one term after the other: a term of digits and hyphens against the start of the code or with
`in`, any other with `in`.
Prints the mean, the median and the 99th percentile of the CPU seconds per query on one line
(time.thread_time; reading and preparing are left out), then the number of hits of each query,
one a line.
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
    for term in terms:
        if all(c in "0123456789-" for c in term):
            code = term.replace("-", "")
            rows = [row for row in rows if row.startswith(code) or term in row]
        else:
            rows = [row for row in rows if term in row]
    return len(rows)


def main():
    national, business, query_file = sys.argv[1], sys.argv[2], sys.argv[3]
    rows = prepared_rows(national, business)
    with open(query_file, encoding="utf-8") as file:
        queries = [line.rstrip("\n") for line in file if line.strip()]
    counts, seconds = [], []
    for query in queries:
        start = time.thread_time()
        counts.append(hits(rows, query))
        seconds.append(time.thread_time() - start)
    ordered = sorted(seconds)
    print(sum(seconds) / len(seconds), ordered[len(ordered) // 2], ordered[len(ordered) * 99 // 100])
    print("\n".join(str(count) for count in counts))


if __name__ == "__main__":
    main()
