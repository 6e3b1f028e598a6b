"""The yardstick for the address reader: a matcher that only folds the text (NFKC) and finds the
prefecture and the city by the longest prefix, in plain Python:
python3 address_match.py NATIONAL_FILE LINES_FILE

Prepares the folded prefecture and city names (reading and preparing left out of the time), then
reads every line of LINES_FILE (UTF-8). Prints the seconds for all lines (time.perf_counter),
then how many lines found a city.
"""
import csv
import sys
import time
import unicodedata


def fold(text):
    return unicodedata.normalize("NFKC", text).replace(" ", "")


def main():
    national, lines_file = sys.argv[1], sys.argv[2]
    prefectures, cities = set(), set()
    with open(national, encoding="cp932", newline="") as file:
        for row in csv.reader(file):
            prefectures.add(fold(row[6]))
            cities.add(fold(row[7]))
    longest_prefecture = max(map(len, prefectures))
    longest_city = max(map(len, cities))
    with open(lines_file, encoding="utf-8") as file:
        lines = [line.rstrip("\n") for line in file]

    def longest(text, names, most):
        for n in range(min(most, len(text)), 0, -1):
            if text[:n] in names:
                return n
        return 0

    start = time.perf_counter()
    found = 0
    for line in lines:
        text = fold(line)
        text = text[longest(text, prefectures, longest_prefecture):]
        found += longest(text, cities, longest_city) > 0
    seconds = time.perf_counter() - start
    print(repr(seconds))
    print(found)


if __name__ == "__main__":
    main()
