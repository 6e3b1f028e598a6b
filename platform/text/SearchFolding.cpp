#include "SearchFolding.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>

namespace platform {
namespace {

#include "FoldTables.inc"

static_assert(std::size(kFoldMappings) < 0xFFFF, "the flat index holds a mapping's number plus one in 16 bits");

constexpr std::u16string_view kGa = u"\u30AB\u3099";  // ガ as the table writes it

// For every code point of the basic plane, the number of its mapping plus one, or 0 when it folds
// to itself: one look-up per character. The other planes, with few mappings, are searched.
const std::array<std::uint16_t, 0x10000>& BasicPlaneIndex() {
  static const std::unique_ptr<std::array<std::uint16_t, 0x10000>> index = [] {
    auto table = std::make_unique<std::array<std::uint16_t, 0x10000>>();
    for (std::size_t i = 0; i < std::size(kFoldMappings) && kFoldMappings[i].from < 0x10000; ++i)
      (*table)[kFoldMappings[i].from] = static_cast<std::uint16_t>(i + 1);
    return table;
  }();
  return *index;
}

const FoldMapping* MappingOf(char32_t c) {
  if (c < 0x10000) {
    std::uint16_t number = BasicPlaneIndex()[c];
    return number ? &kFoldMappings[number - 1] : nullptr;
  }
  auto found = std::lower_bound(std::begin(kFoldMappings), std::end(kFoldMappings), c,
                                [](const FoldMapping& m, char32_t code) { return m.from < code; });
  return found != std::end(kFoldMappings) && found->from == c ? found : nullptr;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The code point at text[at], moving at past it; a lone surrogate stands for itself.
char32_t NextCodePoint(std::u16string_view text, std::size_t& at) {
  char16_t unit = text[at++];
  if (IsHighSurrogate(unit) && at < text.size() && IsLowSurrogate(text[at]))
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[at++] - 0xDC00u);
  return unit;
}

char32_t LastCodePoint(std::u16string_view units) {
  char16_t last = units.back();
  if (IsLowSurrogate(last) && units.size() > 1 && IsHighSurrogate(units[units.size() - 2]))
    return 0x10000 + ((static_cast<char32_t>(units[units.size() - 2]) - 0xD800) << 10) + (last - 0xDC00u);
  return last;
}

// The table's fold of one code point; own holds it when the character folds to itself. A lone
// surrogate folds to U+FFFD: kept, two of them around a character that folds to nothing (a
// variation selector) would meet as a pair, and the text would fold again to something else.
std::u16string_view TableFolded(char32_t c, char16_t (&own)[2]) {
  if (IsSurrogate(c)) return u"\uFFFD";
  if (const FoldMapping* mapping = MappingOf(c)) return {kFoldPool + mapping->start, mapping->length};
  if (c < 0x10000) {
    own[0] = static_cast<char16_t>(c);
    return {own, 1};
  }
  own[0] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
  own[1] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  return {own, 2};
}

// What the character before makes of the first unit of a character's fold, or nothing. Only the
// first: ゲ folds to ケ and its mark, and so after a kanji as ｹ and then ﾞ do.
bool MayFoldByCharacterBefore(char16_t first) {
  return first == u'ケ' || first == u'ッ' || first == u'之' || first == u'ー';
}

// For every unit of the basic plane that folds to one unit whatever stands before it, that unit;
// 0 for the others (a surrogate, a fold of several units, ケ, which a kanji before it changes):
// most characters are folded by one look-up.
const std::array<char16_t, 0x10000>& SingleUnitFolds() {
  static const std::unique_ptr<std::array<char16_t, 0x10000>> folds = [] {
    auto table = std::make_unique<std::array<char16_t, 0x10000>>();
    for (char32_t c = 0; c < 0x10000; ++c) {
      if (IsSurrogate(c)) continue;  // a unit of a pair, or a lone one: read whole
      char16_t own[2];
      std::u16string_view folded = TableFolded(c, own);
      if (folded.size() == 1 && !MayFoldByCharacterBefore(folded[0])) (*table)[c] = folded[0];
    }
    return table;
  }();
  return *folds;
}

std::u16string_view ByCharacterBefore(char16_t first, char32_t before) {
  if (!MayFoldByCharacterBefore(first)) return {};  // most characters, at once
  if (IsKanji(before)) {
    switch (first) {
      case u'ケ':
        return kGa;
      case u'ッ':
        return u"ツ";
      case u'之':
        return u"ノ";
      default:
        return {};
    }
  }
  if (before >= U'0' && before <= U'9' && first == u'ー') return u"-";
  return {};
}

struct Options {
  bool byCharacterBefore;
  bool keepSpaces;
};

// Appends text folded; true when the character before changed the fold of some character.
bool AppendFolded(std::u16string_view text, std::u16string& out, std::vector<std::uint32_t>* origins, Options options) {
  // Room for one unit per unit, which most characters fold to: those are written without a check
  // of room. A fold that is longer makes room for itself and one unit for each still to read.
  const std::size_t outStart = out.size(), originStart = origins ? origins->size() : 0;
  out.resize(outStart + text.size());
  if (origins) origins->resize(originStart + text.size());
  char16_t* written = out.data() + outStart;
  std::uint32_t* originWritten = origins ? origins->data() + originStart : nullptr;
  std::size_t at = 0;
  auto makeRoom = [&](std::size_t units) {
    auto used = static_cast<std::size_t>(written - out.data());
    std::size_t needed = used + units + (text.size() - at);
    if (needed <= out.size()) return;
    out.resize(needed + text.size());
    written = out.data() + used;
    if (!origins) return;
    auto originUsed = static_cast<std::size_t>(originWritten - origins->data());
    origins->resize(originUsed + out.size() - used);
    originWritten = origins->data() + originUsed;
  };
  auto write = [&](std::u16string_view units, std::uint32_t origin) {
    written = std::copy(units.begin(), units.end(), written);
    if (originWritten) originWritten = std::fill_n(originWritten, units.size(), origin);
  };
  bool changed = false;
  char32_t before = 0;  // the last code point of the character before, as the table folds it
  char16_t own[2];
  const std::array<char16_t, 0x10000>& singleUnitFolds = SingleUnitFolds();
  while (at < text.size()) {
    auto origin = static_cast<std::uint32_t>(at);
    // Most characters fold to one unit whatever stands before them: at once.
    if (char16_t single = singleUnitFolds[text[at]]) {
      ++at;
      before = single;
      if (!options.keepSpaces && single == u' ') continue;
      *written++ = single;
      if (originWritten) *originWritten++ = origin;
      continue;
    }
    std::u16string_view folded = TableFolded(NextCodePoint(text, at), own);
    if (folded.empty()) continue;
    std::u16string_view first = options.byCharacterBefore ? ByCharacterBefore(folded[0], before) : u"";
    before = LastCodePoint(folded);
    makeRoom(first.size() + folded.size());
    if (!first.empty()) {
      changed = true;
      write(first, origin);
      folded.remove_prefix(1);
    }
    if (!options.keepSpaces && folded == u" ") continue;
    write(folded, origin);
  }
  out.resize(static_cast<std::size_t>(written - out.data()));
  if (origins) origins->resize(static_cast<std::size_t>(originWritten - origins->data()));
  return changed;
}

}  // namespace

void AppendSearchFolded(std::u16string_view text, std::u16string& out, std::vector<std::uint32_t>* origins) {
  AppendFolded(text, out, origins, {.byCharacterBefore = true, .keepSpaces = true});
}

std::u16string SearchFolded(std::u16string_view text) {
  std::u16string folded;
  folded.reserve(text.size());
  AppendSearchFolded(text, folded);
  return folded;
}

void AppendIndexedForms(std::u16string_view text, char16_t separator, std::u16string& out) {
  if (!AppendFolded(text, out, nullptr, {.byCharacterBefore = true, .keepSpaces = false})) return;
  out += separator;
  AppendFolded(text, out, nullptr, {.byCharacterBefore = false, .keepSpaces = false});
}

bool IsKanji(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x3FFFF) || c == U'々';
}

char32_t KanjiFolded(char32_t c) {
  if (!IsKanji(c)) return c;
  char16_t own[2];
  std::u16string_view folded = TableFolded(c, own);
  std::size_t at = 0;
  char32_t form = NextCodePoint(folded, at);
  return at == folded.size() && IsKanji(form) ? form : c;
}

bool IsHyphen(char32_t c) {
  char16_t own[2];
  return TableFolded(c, own) == u"-";
}

}  // namespace platform
