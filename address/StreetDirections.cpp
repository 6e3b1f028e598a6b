#include "address/StreetDirections.h"

namespace address {
namespace {

// 上がる and 下がる fold with the sound mark apart: カ, then U+3099.
constexpr std::u16string_view kGaru = u"カ\u3099ル";

bool EndsADirection(char16_t c) { return c == u'上' || c == u'下' || c == u'入'; }

}  // namespace

std::size_t AfterStreetDirections(std::u16string_view folded) {
  // The direction that ends last is the one wanted: look back from the end, at the few places
  // where a direction can end (ル or 入).
  for (std::size_t end = folded.size(); end >= 2; --end) {
    std::u16string_view before = folded.substr(0, end);
    if (before.back() != u'ル' && before.back() != u'入') continue;
    for (std::u16string_view direction :
         {u"上ル", u"下ル", u"入ル", u"東入", u"西入", u"上カ\u3099ル", u"下カ\u3099ル"})
      if (before.ends_with(direction)) return end;
  }
  return 0;
}

std::u16string StreetKey(std::u16string_view folded) {
  folded = folded.substr(0, AfterStreetDirections(folded));
  std::u16string key;
  for (std::size_t i = 0; i < folded.size();) {
    std::u16string_view here = folded.substr(i);
    bool afterDirection = !key.empty() && EndsADirection(key.back());
    if (here.starts_with(u"通リ")) {
      i += 2;
    } else if (here.starts_with(u'通')) {
      ++i;
    } else if (afterDirection && here.starts_with(kGaru)) {
      i += kGaru.size();
    } else if (afterDirection && here.starts_with(u'ル')) {
      ++i;
    } else {
      key.push_back(folded[i++]);
    }
  }
  return key;
}

}  // namespace address
