"""The prefecture split in plain Python, the yardstick for kelmora-query: python3 split.py BASEDIR

Does what kelmora-query does with no commands, with the standard library only: reads
BASEDIR/data/KEN_ALL.CSV as code page 932, writes one file per run of rows of one prefecture
into BASEDIR/data/prefectures (code, city and town area, CR LF, code page 932), works out each
prefecture's lowest and highest code, prints the prefecture list and deletes the folder again.
"""
import csv
import os
import shutil
import sys

CATCH_ALL_NATIONAL = "以下に掲載がない場合"
CATCH_ALL_PREFECTURE = "以下に登録がない場合"


def write_prefecture(folder, name, lines):
    with open(os.path.join(folder, name + ".dat"), "w", encoding="cp932", newline="") as out:
        out.write("".join(lines))


def split(base_dir):
    """Writes the prefecture files; returns the range list as (lowest, highest, name) tuples."""
    folder = os.path.join(base_dir, "data", "prefectures")
    os.makedirs(folder, exist_ok=True)
    ranges = []
    current, lowest, highest, lines = None, "", "", []
    with open(os.path.join(base_dir, "data", "KEN_ALL.CSV"), encoding="cp932", newline="") as national:
        for row in csv.reader(national):
            code, prefecture = row[2], row[6]
            if prefecture != current:
                if current is not None:
                    write_prefecture(folder, current, lines)
                    ranges.append((lowest, highest, current))
                current, lowest, highest, lines = prefecture, code, code, []
            elif code < lowest:
                lowest = code
            elif code > highest:
                highest = code
            town_area = row[8].replace(CATCH_ALL_NATIONAL, CATCH_ALL_PREFECTURE)
            lines.append(f"{code},{row[7]},{town_area}\r\n")
    if current is not None:
        write_prefecture(folder, current, lines)
        ranges.append((lowest, highest, current))
    return ranges


def main():
    base_dir = sys.argv[1]
    ranges = split(base_dir)
    sys.stdout.write("".join(name + "\n" for _, _, name in ranges))
    shutil.rmtree(os.path.join(base_dir, "data", "prefectures"))


if __name__ == "__main__":
    main()
