#include "address/MatchText.h"

#include "platform/text/SearchFolding.h"

namespace address {
namespace {

bool IsKanji(char16_t c) {
  return (c >= u'\u4E00' && c <= u'\u9FFF') || (c >= u'\u3400' && c <= u'\u4DBF') ||
         (c >= u'\uF900' && c <= u'\uFAFF') || c == u'々' || c == u'〇';
}

bool IsDash(char16_t c) {
  switch (c) {
    case u'-':
    case u'‐':
    case u'‑':
    case u'－':
    case u'―':
    case u'−':
    case u'–':
    case u'—':
    case u'〜':
    case u'～':
      return true;
    default:
      return false;
  }
}

bool IsSoundMark(char16_t c) { return c == u'\uFF9E' || c == u'\uFF9F' || c == u'\u3099' || c == u'\u309A'; }

// The value of a kanji numeral, 10, 100 or 1000 for the units, or -1. Thirteen characters are
// all that addresses use; the old forms of legal documents (壱, 弐, 拾) are left alone.
int KanjiNumeral(char16_t c) {
  switch (c) {
    case u'〇':
      return 0;
    case u'一':
      return 1;
    case u'二':
      return 2;
    case u'三':
      return 3;
    case u'四':
      return 4;
    case u'五':
      return 5;
    case u'六':
      return 6;
    case u'七':
      return 7;
    case u'八':
      return 8;
    case u'九':
      return 9;
    case u'十':
      return 10;
    case u'百':
      return 100;
    case u'千':
      return 1000;
    default:
      return -1;
  }
}

// A run of kanji numerals as digits: positional when it has a unit, else digit by digit.
std::u16string NumeralDigits(std::u16string_view run) {
  bool positional = false;
  for (char16_t c : run) positional = positional || KanjiNumeral(c) >= 10;
  if (positional && run.size() > 12) return std::u16string(run);  // no number people write
  std::u16string digits;
  if (!positional) {
    for (char16_t c : run) digits.push_back(static_cast<char16_t>(u'0' + KanjiNumeral(c)));
    return digits;
  }
  long total = 0, current = 0;
  for (char16_t c : run) {
    int value = KanjiNumeral(c);
    if (value >= 10) {
      total += (current == 0 ? 1 : current) * value;
      current = 0;
    } else {
      current = current * 10 + value;
    }
  }
  for (char16_t c : std::to_string(total + current)) digits.push_back(c);
  return digits;
}

}  // namespace

bool IsSpace(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t'; }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

FoldedText FoldForMatching(std::u16string_view source) {
  // Widths, kana and case, one source character (with its sound mark) at a time.
  FoldedText width;
  for (std::size_t i = 0; i < source.size();) {
    std::size_t length = i + 1 < source.size() && IsSoundMark(source[i + 1]) ? 2 : 1;
    if (source[i] >= 0xD800 && source[i] < 0xDC00 && i + 1 < source.size()) length = 2;
    std::u16string_view piece = source.substr(i, length);
    if (IsSpace(piece[0])) {
      // A space ends a number (1-1-1 2F): it stays between digits, and only there.
      if (!width.text.empty() && width.text.back() != u' ') {
        width.text.push_back(u' ');
        width.origin.push_back(static_cast<std::uint32_t>(i));
      }
    } else {
      if (IsDash(piece[0]))
        width.text.push_back(u'-');
      else
        platform::AppendSearchFolded(piece, width.text);
      width.origin.resize(width.text.size(), static_cast<std::uint32_t>(i));
    }
    i += length;
  }
  // The kana written one way or another between two kanji, and ー between digits.
  std::u16string& text = width.text;
  for (std::size_t i = 1; i < text.size(); ++i) {
    char16_t before = text[i - 1], after = i + 1 < text.size() ? text[i + 1] : u'\0';
    char16_t& c = text[i];
    if (IsKanji(before) && (c == u'ヶ' || c == u'ヵ' || c == u'ケ')) c = u'ヶ';  // 八ケ, 八ケ三丁目
    if (IsKanji(before) && IsKanji(after)) {
      if (c == u'ガ') c = u'ヶ';
      if (c == u'ノ' || c == u'之') c = u'ノ';
      if (c == u'ツ' || c == u'ッ') c = u'ツ';
    }
    bool digitBefore = IsDigit(before) || KanjiNumeral(before) >= 0;
    bool digitAfter = IsDigit(after) || KanjiNumeral(after) >= 0;
    if (c == u'ー' && digitBefore && digitAfter) c = u'-';
  }
  // Kanji numerals as digits.
  FoldedText folded;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == u' ') {
      bool digitBefore = !folded.text.empty() && IsDigit(folded.text.back());
      bool digitAfter = i + 1 < text.size() && (IsDigit(text[i + 1]) || KanjiNumeral(text[i + 1]) >= 0);
      if (digitBefore && digitAfter) {
        folded.text.push_back(u' ');
        folded.origin.push_back(width.origin[i]);
      }
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && KanjiNumeral(text[end]) >= 0) ++end;
    if (end == i) {
      folded.text.push_back(text[i]);
      folded.origin.push_back(width.origin[i]);
      ++i;
      continue;
    }
    // Kanji and digit numbers side by side stay two numbers (四分一1-2-3).
    std::u16string digits = NumeralDigits(std::u16string_view(text).substr(i, end - i));
    if (!folded.text.empty() && IsDigit(folded.text.back()) && IsDigit(digits.front())) digits.insert(0, 1, u' ');
    if (end < text.size() && IsDigit(text[end]) && IsDigit(digits.back())) digits.push_back(u' ');
    folded.text += digits;
    folded.origin.resize(folded.text.size(), width.origin[i]);
    if (folded.text.back() == u' ') folded.origin.back() = width.origin[end];
    i = end;
  }
  folded.origin.push_back(static_cast<std::uint32_t>(source.size()));
  return folded;
}

std::u16string FoldedKey(std::u16string_view source) { return FoldForMatching(source).text; }

}  // namespace address
