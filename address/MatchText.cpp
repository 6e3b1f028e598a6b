#include "address/MatchText.h"

#include "platform/text/SearchFolding.h"

namespace address {
namespace {

// The value of a kanji numeral, 10, 100 or 1000 for the units, or -1. Thirteen characters are
// all that addresses use; the old forms of legal documents (壱, 弐, 拾) are left alone.
[[gnu::noinline]] int KanjiNumeralValue(char16_t c) {  // kept out of line so that the check below inlines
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

// Most characters are told at once, without the look-up.
int KanjiNumeral(char16_t c) { return c != u'〇' && (c < u'一' || c > u'百') ? -1 : KanjiNumeralValue(c); }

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
  // Room for what most texts fold to, so that neither pass grows its buffers.
  const std::size_t room = source.size() + source.size() / 2 + 8;
  FoldedText width;
  width.text.reserve(room);
  width.origin.reserve(room);
  platform::AppendSearchFolded(source, width.text, &width.origin);
  const std::u16string& text = width.text;
  auto isNumber = [](char16_t c) { return IsDigit(c) || KanjiNumeral(c) >= 0; };
  // The wave dashes 〜 and ～, which code page 932 text decodes either way, and ー between numbers
  // (一ー二) as '-'. Neither they nor '-' are numbers or spaces, so the numbers and spaces around
  // them read the same before and after.
  auto dashed = [&](std::size_t i) {
    char16_t c = text[i];
    if (c == u'~') return u'-';
    if (c == u'ー' && i > 0 && isNumber(text[i - 1]) && i + 1 < text.size() && isNumber(text[i + 1])) return u'-';
    return c;
  };
  // Kanji numerals as digits; a space ends a number (1-1-1 2F), so one stays between digits, and
  // only there.
  FoldedText folded;
  folded.text.reserve(text.size() + text.size() / 2 + 8);
  folded.origin.reserve(folded.text.capacity() + 1);
  for (std::size_t i = 0; i < text.size();) {
    if (IsSpace(text[i])) {
      while (i + 1 < text.size() && IsSpace(text[i + 1])) ++i;
      bool digitBefore = !folded.text.empty() && IsDigit(folded.text.back());
      bool digitAfter = i + 1 < text.size() && isNumber(text[i + 1]);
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
      folded.text.push_back(dashed(i));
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
