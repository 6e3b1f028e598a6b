// The byte-wise order of ANSI texts and the replace-all rule.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/TextRules.h"
#include "tests/support/NationalFile.h"

namespace {

// The store compares ANSI texts with std::string's own operators, and with SameText where it
// walks rows; they must order bytes as unsigned values, a prefix before the longer text, and
// call texts equal only when every byte is.
TEST(ByteWiseOrder, StdStringOperatorsOrderBytesUnsigned) {
  struct OrderCase {
    std::string lesser, greater;
  };
  const OrderCase cases[] = {
      {"060", "061"},
      {"06", "060"},
      {"", "0"},
      {"0599999", "0600000"},
      {"\x7E", "\x81"},
      {"\x7F", "\x80"},
      {std::string("\0", 1), "\x01"},
      {"\xFE", "\xFF"},
      {Ansi(u"北海道"), Ansi(u"北海道札幌市")},
      {"0600001", "0600002"},  // equal in length, differing in the last byte only
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lesser) + " < " + testing::PrintToString(c.greater));
    EXPECT_TRUE(c.lesser < c.greater);
    EXPECT_TRUE(c.greater > c.lesser);
    EXPECT_FALSE(c.greater < c.lesser);
    EXPECT_FALSE(c.lesser > c.greater);
    EXPECT_TRUE(c.lesser != c.greater);
    EXPECT_FALSE(c.lesser == c.greater);
    EXPECT_FALSE(platform::SameText(c.lesser, c.greater));
    EXPECT_TRUE(c.lesser == std::string(c.lesser));
    EXPECT_TRUE(platform::SameText(c.lesser, std::string(c.lesser)));
    EXPECT_FALSE(c.lesser < std::string(c.lesser));
  }
}

TEST(ReplaceAll, ReplacesEveryOccurrenceOnCharacterBoundaries) {
  struct ReplaceCase {
    const char* name;
    std::string text, oldPattern, newPattern, expected;
  };
  const std::string listed = Ansi(u"以下に掲載がない場合"), registered = Ansi(u"以下に登録がない場合");
  const ReplaceCase cases[] = {
      {"two occurrences", "A" + listed + "B" + listed, listed, registered, "A" + registered + "B" + registered},
      {"part of the pattern", Ansi(u"以下に掲載"), listed, registered, Ansi(u"以下に掲載")},
      {"no occurrence", "abc", "x", "y", "abc"},
      {"inserted text not searched again", "aXa", "a", "aa", "aaXaa"},
      {"occurrences do not overlap", "aaa", "aa", "b", "ba"},
      {"replaced by nothing", "abab", "b", "", "aa"},
      {"empty pattern", "abc", "", "x", "abc"},
      {"empty text", "", "a", "b", ""},
      {"after a two-byte character", Ansi(u"北a"), "a", "b", Ansi(u"北b")},
      {"'\\' as a trail byte", Ansi(u"ソ"), "\\", "X", Ansi(u"ソ")},
      {"'@' as a trail byte", Ansi(u"ァ"), "@", "at", Ansi(u"ァ")},
      {"pattern starting at a trail byte", Ansi(u"表示"), Ansi(u"\\示"), "X", Ansi(u"表示")},
      {"trail byte first, then a real occurrence", Ansi(u"ソ\\"), "\\", "X", Ansi(u"ソ") + "X"},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::ReplaceAll(c.text, c.oldPattern, c.newPattern), c.expected);
  }
}

}  // namespace
