// Text folded for matching place names: the address and the national file's names are folded
// alike, so that forms people write (full- or half-width, hiragana or katakana, kanji or digit
// numbers, spaces anywhere, any dash) meet the file's spelling.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace address {

struct FoldedText {
  std::u16string text;
  // For each folded character, the index in the source where the character it came from starts;
  // one more entry at the end holds the source's length.
  std::vector<std::uint32_t> origin;
};

// The keyword search's folding (widths, kana, case, ヶ and ノ between kanji), plus: ヶ, ヵ and ケ
// after a kanji as ヶ, also at the end of a name; spaces
// dropped, but for one between two numbers; every dash and both wave dashes as '-', and ー between digits too; ツ, ッ
// and つ between kanji as ツ; runs of kanji numerals as digits, positional (百二十三) or digit by digit (一二三).
FoldedText FoldForMatching(std::u16string_view source);
std::u16string FoldedKey(std::u16string_view source);

bool IsSpace(char16_t c);
bool IsDigit(char16_t c);  // ASCII digits only: folded text has no others

}  // namespace address
