"""Writes a mixed list of addresses as people write them, made from the national file:
python3 address_lines.py NATIONAL_FILE COUNT OUTPUT

Each line is a town area of a random row (catch-all rows left out) with a number, written one of
many ways: the prefecture or the 郡 left out, a 〒 code in front, full-width or kanji numbers,
丁目/番地/号 or hyphens of every kind, spaces between the parts, a building and room after it; a
few are towns no row lists, or no address at all. The same file every time (a fixed seed).
"""
import csv
import random
import sys

KANJI = "〇一二三四五六七八九"
DASHES = "-－ー‐−"


def kanji(number):
    tens, ones = divmod(number, 10)
    return ("" if tens == 0 else ("十" if tens == 1 else KANJI[tens] + "十")) + ("" if ones == 0 else KANJI[ones])


def number_part(rng):
    a, b, c = rng.randint(1, 9), rng.randint(1, 30), rng.randint(1, 20)
    forms = [
        f"{a}-{b}-{c}", f"{a}丁目{b}番{c}号", f"{kanji(a)}丁目{kanji(b)}番{kanji(c)}号", f"{b}番地",
        f"{b}番地の{c}", f"{a}-{b}-{c}-{rng.randint(101, 905)}", f"{b}", "",
        f"{a}{rng.choice(DASHES)}{b}{rng.choice(DASHES)}{c}",
    ]
    text = rng.choice(forms)
    if rng.random() < 0.3:
        text = text.translate(str.maketrans("0123456789-", "０１２３４５６７８９－"))
    return text


def address(rng, row):
    prefecture, city, town = row[6], row[7], row[8].split("（")[0]
    if rng.random() < 0.3 and "郡" in city[1:-1] and city[-1] in "町村":
        city = city[city.index("郡") + 1:]
    parts = [prefecture if rng.random() > 0.3 else "", city, town, number_part(rng)]
    if rng.random() < 0.05:
        parts[2] = "".join(rng.choice("アイウカキクサシス") for _ in range(4))
    separator = rng.choice(["", "", " ", "　"])
    text = separator.join(p for p in parts if p)
    if rng.random() < 0.2:
        text = rng.choice(["〒", "", "〒 "]) + row[2][:3] + rng.choice(["-", ""]) + row[2][3:] + " " + text
    if rng.random() < 0.2:
        text += rng.choice([" メゾン21 301号室", " 5F", "　サンハイツ２０２", " ビル"])
    return text


def main():
    national, count, output = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(national, encoding="cp932", newline="") as file:
        rows = [r for r in csv.reader(file) if "以下に" not in r[8] and "の次に" not in r[8] and "一円" not in r[8]]
    rng = random.Random(25)
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        for i in range(count):
            out.write(("Tokyo Chiyoda 1-1" if i % 100 == 99 else address(rng, rng.choice(rows))) + "\n")


if __name__ == "__main__":
    main()
