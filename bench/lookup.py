"""The postal code lookup in plain Python, the yardstick for FindAddresses:
python3 lookup.py PREFECTURE_FOLDER RANGE_LIST CODE COUNT

Loads the range list (lines of lowest,highest,prefecture in code page 932) once, as the store
holds it in memory, then looks CODE up COUNT times the way the store does: every range line is
split, and the file of every prefecture whose range holds the code is read again as code page
932 and split row by row; the matches are joined by CR LF and the two town-area texts rewritten.
Prints the seconds the COUNT lookups took (time.perf_counter: interpreter start-up and loading
the range list are left out), then the last answer in code page 932.
"""
import csv
import os
import sys
import time

CATCH_ALL = "以下に登録がない場合"
UNKNOWN_TOWN_AREA = "（町域不明）"
EXCEPT_BUILDINGS = "（次のビルを除く）"
NO_HIT = "該当なし！"


def find_addresses(folder, range_lines, code):
    found = []
    for lowest, highest, prefecture in csv.reader(range_lines):
        if code < lowest or code > highest:
            continue
        with open(os.path.join(folder, prefecture + ".dat"), encoding="cp932", newline="") as rows:
            for row in csv.reader(rows):
                if row[0] == code:
                    found.append(prefecture + row[1] + row[2])
    result = "\r\n".join(found).replace(CATCH_ALL, UNKNOWN_TOWN_AREA).replace(EXCEPT_BUILDINGS, "")
    return result or NO_HIT


def main():
    folder, range_list, code, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    with open(range_list, encoding="cp932", newline="") as ranges:
        range_lines = ranges.read().splitlines()
    start = time.perf_counter()
    for _ in range(count):
        answer = find_addresses(folder, range_lines, code)
    seconds = time.perf_counter() - start
    sys.stdout.buffer.write(f"{seconds!r}\n".encode() + answer.encode("cp932"))


if __name__ == "__main__":
    main()
