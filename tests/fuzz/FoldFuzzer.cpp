// The one reading of text on any UTF-16 text, lone surrogates included: a prefix's fold is a
// prefix of the whole fold, folding twice changes nothing, every unit of the fold names a unit of
// the text it comes from, and an index's first form is the fold without its spaces.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/text/SearchFolding.h"

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Every prefix is folded on its own: a short text keeps a run fast, and the rules are local.
  std::u16string text;
  for (std::size_t i = 0; i + 1 < std::min<std::size_t>(size, 512); i += 2)
    text += static_cast<char16_t>(data[i] | data[i + 1] << 8);

  std::u16string folded;
  std::vector<std::uint32_t> origins;
  platform::AppendSearchFolded(text, folded, &origins);
  FUZZ_CHECK(origins.size() == folded.size());
  FUZZ_CHECK(std::is_sorted(origins.begin(), origins.end()));
  FUZZ_CHECK(origins.empty() || origins.back() < text.size());
  FUZZ_CHECK(platform::SearchFolded(folded) == folded);

  for (std::size_t length = 0; length < text.size(); ++length) {
    if (length > 0 && IsHighSurrogate(text[length - 1]) && IsLowSurrogate(text[length])) continue;  // inside a pair
    const std::u16string prefix = platform::SearchFolded(std::u16string_view(text).substr(0, length));
    FUZZ_CHECK(folded.compare(0, prefix.size(), prefix) == 0);
  }

  std::u16string withoutSpaces = folded;
  std::erase(withoutSpaces, u' ');
  std::u16string forms;
  platform::AppendIndexedForms(text, u'\n', forms);
  FUZZ_CHECK(forms.compare(0, withoutSpaces.size(), withoutSpaces) == 0);
  return 0;
}
