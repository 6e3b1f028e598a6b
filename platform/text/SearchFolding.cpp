#include "SearchFolding.h"

#include <array>
#include <cstdint>
#include <memory>

namespace platform {
namespace {

#include "FoldTables.inc"

constexpr char16_t kVoicedMark = u'\u3099', kSemiVoicedMark = u'\u309A';

// For every UTF-16 unit, the index of its NFKC mapping plus one, or 0 when NFKC keeps it.
const std::array<std::uint16_t, 0x10000>& NfkcIndex() {
  static const std::unique_ptr<std::array<std::uint16_t, 0x10000>> index = [] {
    auto table = std::make_unique<std::array<std::uint16_t, 0x10000>>();
    for (std::size_t i = 0; i < std::size(kNfkcMappings); ++i)
      (*table)[kNfkcMappings[i].from] = static_cast<std::uint16_t>(i + 1);
    return table;
  }();
  return *index;
}

char16_t FoldKanaAndCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + (u'a' - u'A'));
  if (c >= u'\u3041' && c <= u'\u3096') return static_cast<char16_t>(c + 0x60);  // hiragana to katakana
  if (c == u'\u309D' || c == u'\u309E') return static_cast<char16_t>(c + 0x60);  // ゝ ゞ to ヽ ヾ
  return c;
}

// Appends c, composing a sound mark with the kana before it as NFKC does.
void AppendComposed(char16_t c, std::u16string& out, std::size_t segmentStart) {
  if ((c == kVoicedMark || c == kSemiVoicedMark) && out.size() > segmentStart) {
    for (const KanaComposition& composition : kKanaCompositions) {
      if (composition.base == out.back() && composition.mark == c) {
        out.back() = FoldKanaAndCase(composition.composed);
        return;
      }
    }
  }
  out.push_back(FoldKanaAndCase(c));
}

bool IsKanji(char16_t c) {
  return (c >= u'\u4E00' && c <= u'\u9FFF') || (c >= u'\u3400' && c <= u'\u4DBF') ||
         (c >= u'\uF900' && c <= u'\uFAFF') || c == u'々';
}

// The kana of place names that are written one way or another between two kanji.
char16_t BetweenKanji(char16_t c) {
  switch (c) {
    case u'ヶ':
    case u'ヵ':
    case u'ケ':
    case u'ガ':
      return u'ヶ';
    case u'ノ':
    case u'之':
      return u'ノ';
    default:
      return c;
  }
}

}  // namespace

void AppendSearchFolded(std::u16string_view text, std::u16string& out) {
  const auto& index = NfkcIndex();
  std::size_t start = out.size();
  for (char16_t c : text) {
    if (std::uint16_t mapping = index[c]) {
      const NfkcMapping& m = kNfkcMappings[mapping - 1];
      for (std::uint16_t i = 0; i < m.length; ++i) AppendComposed(kNfkcPool[m.start + i], out, start);
    } else {
      AppendComposed(c, out, start);
    }
  }
  // The neighbours are the characters as folded so far, before this rule changed any of them.
  char16_t before = start < out.size() ? out[start] : u'\0';
  for (std::size_t i = start + 1; i + 1 < out.size(); ++i) {
    char16_t current = out[i];
    if (IsKanji(before) && IsKanji(out[i + 1])) out[i] = BetweenKanji(current);
    before = current;
  }
}

std::u16string SearchFolded(std::u16string_view text) {
  std::u16string folded;
  folded.reserve(text.size());
  AppendSearchFolded(text, folded);
  return folded;
}

}  // namespace platform
