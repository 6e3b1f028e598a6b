// Kyoto's street descriptions: where an address's directions end, and the one form that the
// ways of writing one description share.
#include "address/StreetDirections.h"

#include <gtest/gtest.h>

#include "address/MatchText.h"
#include "platform/Utf8.h"

namespace {

using address::FoldedKey;
using address::StreetKey;

// The result is an offset into the folded text, just past the last direction: 烏丸通松原下る is seven
// characters, so the town area starts at 7. 上京区 gives 0, because 上 alone is not a direction.
TEST(StreetDirectionsTest, FindsWhereTheLastDirectionEnds) {
  const std::pair<std::u16string, std::size_t> kCases[] = {
      {u"烏丸通松原下る大黒町", 7},
      {u"三条通烏丸東入ル若松町", 8},
      {u"烏丸通三条下る東入若松町", 9},
      {u"烏丸通松原下がる大黒町", 9},
      {u"大黒町", 0},
      {u"上京区", 0},
  };
  for (const auto& [text, end] : kCases)
    EXPECT_EQ(address::AfterStreetDirections(FoldedKey(text)), end) << platform::UnicodeToUtf8(text);
}

// The key drops 通 and the ending of the direction, and whatever follows the direction, such as
// 大黒町. Street names are compared as written, so からすま does not meet 烏丸.
TEST(StreetDirectionsTest, WaysOfWritingOneDescriptionShareTheirKey) {
  const std::u16string kKey = StreetKey(FoldedKey(u"烏丸通松原下る"));
  EXPECT_EQ(kKey, u"烏丸松原下");
  for (std::u16string_view same : {u"烏丸通松原下ル", u"烏丸通り松原下る", u"烏丸松原下がる", u"烏丸通松原下ル大黒町"})
    EXPECT_EQ(StreetKey(FoldedKey(same)), kKey) << platform::UnicodeToUtf8(same);
  for (std::u16string_view other : {u"烏丸通松原上る", u"烏丸通五条下る", u"からすま通松原下る", u"烏丸通松原"})
    EXPECT_NE(StreetKey(FoldedKey(other)), kKey) << platform::UnicodeToUtf8(other);
  EXPECT_NE(StreetKey(FoldedKey(u"三条通烏丸東入")), StreetKey(FoldedKey(u"三条通烏丸西入")));
  // Without a direction there is no description, and the key is empty.
  EXPECT_EQ(StreetKey(FoldedKey(u"大黒町")), u"");
}

}  // namespace
