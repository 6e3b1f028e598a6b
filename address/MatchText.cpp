#include "address/MatchText.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/text/SearchFolding.h"

namespace address {
namespace {

// The value of a kanji numeral, 10, 100 or 1000 for the units, or -1. Thirteen characters are
// all that addresses use; the old forms of legal documents (壱, 弐, 拾) are left alone.
struct Numeral {
  char16_t character = 0;
  int value = -1;
};

// The thirteen differ in their low seven bits: a character is told by one look-up.
constexpr std::array<Numeral, 128> kNumerals = [] {
  std::array<Numeral, 128> table{};
  for (Numeral numeral : {Numeral{u'〇', 0}, Numeral{u'一', 1}, Numeral{u'二', 2}, Numeral{u'三', 3}, Numeral{u'四', 4},
                          Numeral{u'五', 5}, Numeral{u'六', 6}, Numeral{u'七', 7}, Numeral{u'八', 8}, Numeral{u'九', 9},
                          Numeral{u'十', 10}, Numeral{u'百', 100}, Numeral{u'千', 1000}}) {
    Numeral& slot = table[numeral.character % table.size()];
    if (slot.value >= 0) throw "two numerals share a slot";
    slot = numeral;
  }
  return table;
}();

int KanjiNumeral(char16_t c) {
  const Numeral& numeral = kNumerals[c % kNumerals.size()];
  return numeral.character == c ? numeral.value : -1;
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
  // Twelve characters make at most fourteen digits: beyond 32 bits, which a long is on Windows.
  std::int64_t total = 0, current = 0;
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

bool IsSpace(char16_t c) { return c <= u' ' ? c == u' ' || c == u'\t' : c == u'\u3000'; }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

void FoldForMatching(std::u16string_view source, FoldedText& folded) {
  // The first pass's result lives only here: one buffer per thread, reused, spares its
  // allocations on every read.
  thread_local FoldedText width;
  width.text.clear();
  width.origin.clear();
  platform::AppendSearchFolded(source, width.text, &width.origin);
  const std::u16string_view text = width.text;
  const std::uint32_t* const from = width.origin.data();
  auto isNumber = [](char16_t c) { return IsDigit(c) || KanjiNumeral(c) >= 0; };
  // Room for every unit as it is; a run of kanji numerals that gives more digits than it has
  // characters (千 as 1000) makes room for them and what follows.
  auto resize = [&](std::size_t room) {
    folded.text.resize(room);
    folded.origin.resize(room + 1);
  };
  resize(text.size());
  char16_t* out = folded.text.data();
  std::uint32_t* origin = folded.origin.data();
  std::size_t count = 0;  // units written
  for (std::size_t i = 0; i < text.size();) {
    char16_t c = text[i];
    // A space ends a number (1-1-1 2F), so one stays between digits, and only there.
    if (IsSpace(c)) {
      while (i + 1 < text.size() && IsSpace(text[i + 1])) ++i;
      if (count > 0 && IsDigit(out[count - 1]) && i + 1 < text.size() && isNumber(text[i + 1])) {
        out[count] = u' ';
        origin[count++] = from[i];
      }
      ++i;
      continue;
    }
    if (KanjiNumeral(c) < 0) {
      // The wave dashes 〜 and ～, which code page 932 text decodes either way, and ー between
      // numbers (一ー二) as '-'. Neither they nor '-' are numbers or spaces, so the numbers and
      // spaces around them read the same before and after.
      bool dash =
          c == u'~' || (c == u'ー' && i > 0 && isNumber(text[i - 1]) && i + 1 < text.size() && isNumber(text[i + 1]));
      out[count] = dash ? u'-' : c;
      origin[count++] = from[i];
      ++i;
      continue;
    }
    // Kanji numerals as digits; kanji and digit numbers side by side stay two numbers (四分一1-2-3).
    std::size_t end = i;
    while (end < text.size() && KanjiNumeral(text[end]) >= 0) ++end;
    std::u16string digits = NumeralDigits(text.substr(i, end - i));
    if (count > 0 && IsDigit(out[count - 1]) && IsDigit(digits.front())) digits.insert(0, 1, u' ');
    if (end < text.size() && IsDigit(text[end]) && IsDigit(digits.back())) digits.push_back(u' ');
    if (count + digits.size() + (text.size() - end) > folded.text.size()) {
      resize(count + digits.size() + 2 * (text.size() - end));
      out = folded.text.data();
      origin = folded.origin.data();
    }
    std::copy(digits.begin(), digits.end(), out + count);
    std::fill_n(origin + count, digits.size(), from[i]);
    count += digits.size();
    if (digits.back() == u' ') origin[count - 1] = from[end];
    i = end;
  }
  resize(count);
  folded.origin.back() = static_cast<std::uint32_t>(source.size());
}

FoldedText FoldForMatching(std::u16string_view source) {
  // Folded into buffers kept per thread, and copied out at the size it came to.
  thread_local FoldedText scratch;
  FoldForMatching(source, scratch);
  return scratch;
}

std::u16string FoldedKey(std::u16string_view source) { return FoldForMatching(source).text; }

std::u16string FoldedKeyAfterKanji(std::u16string_view name) {
  std::u16string afterCity = u"市";
  afterCity += name;
  return FoldedKey(afterCity).substr(1);
}

}  // namespace address
