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

// The one reading of text the keyword search uses too (widths, kana, case, dashes, variant
// kanji, ヶ and ノ after a kanji), plus: spaces dropped, but for one between two numbers; both
// wave dashes as '-', and ー between digits too; runs of kanji numerals as digits, positional
// (百二十三) or digit by digit (一二三).
FoldedText FoldForMatching(std::u16string_view source);
// The same into folded, reusing its buffers: for a caller that folds text after text.
void FoldForMatching(std::u16string_view source, FoldedText& folded);
std::u16string FoldedKey(std::u16string_view source);
// The key of a name as it reads after a kanji, where an address has a town area (after its
// city's 市, 町, 村 or 区, or after 字): the rules that look back at a kanji then apply to its
// first character as they do in the address (つつじが丘 after 仙台市泉区).
std::u16string FoldedKeyAfterKanji(std::u16string_view name);

bool IsSpace(char16_t c);
bool IsDigit(char16_t c);  // ASCII digits only: folded text has no others

}  // namespace address
