// The code page 932 codec's round trips: the national file byte for byte, what invalid or
// duplicate byte sequences become, the fast check of the usual form against a real round trip,
// and characters beyond the basic plane.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "HexText.h"
#include "platform/text/AnsiText.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScratchFolder.h"

namespace {

using platform::AnsiToUnicode;
using platform::CanonicalAnsi;
using platform::IsCanonicalAnsi;
using platform::UnicodeToAnsi;

TEST(AnsiText, TheNationalFileRoundTripsByteForByte) {
  const std::string bytes = ReadBytes(kBundledNationalFile);
  ASSERT_FALSE(bytes.empty());
  const std::string roundTrip = UnicodeToAnsi(AnsiToUnicode(bytes));
  std::size_t firstDifference = 0;
  while (firstDifference < bytes.size() && firstDifference < roundTrip.size() &&
         bytes[firstDifference] == roundTrip[firstDifference])
    ++firstDifference;
  EXPECT_EQ(firstDifference, bytes.size()) << "sizes " << bytes.size() << " and " << roundTrip.size();
  EXPECT_EQ(roundTrip.size(), bytes.size());
  EXPECT_TRUE(IsCanonicalAnsi(bytes));
  EXPECT_TRUE(CanonicalAnsi(bytes) == bytes);
}

// One decode and encode gives the usual form; from there on nothing changes.
TEST(AnsiText, AwkwardBytesSettleInOneRoundTrip) {
  struct AwkwardCase {
    const char* name;
    std::string bytes, usualForm;
  };
  const AwkwardCase cases[] = {
      {"plain text", "abc", "abc"},
      {"two-byte text", Ansi(u"北海道"), Ansi(u"北海道")},
      {"lead byte at the end", "a\x81", "a\x81\x45"},
      {"lead byte and invalid trail", "\x81\x20", "\x81\x45 "},
      {"lead byte and 0x7F", "\x81\x7F", "\x81\x45\x7F"},
      {"two lead bytes at the end", "\x81\x81", "\x81\x81"},
      {"unmapped pair", "\x85\x40", "\x81\x45"},
      {"0x80", "\x80", "\x81\x45"},
      {"0xA0", "\xA0", "\x81\x45"},
      {"0xFD 0xFE 0xFF", "\xFD\xFE\xFF", "\x81\x45\x81\x45\x81\x45"},
      {"NEC row 13 duplicate", "\x87\x90", "\x81\xE0"},
      {"NEC-chosen IBM row, first", "\xED\x40", "\xFA\x5C"},
      {"NEC-chosen IBM row, small roman one", "\xEE\xEF", "\xFA\x40"},
      {"user-defined area", "\xF0\x40", "\xF0\x40"},
      {"half-width katakana", "\xB1\xDF", "\xB1\xDF"},
  };
  for (const AwkwardCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string once = UnicodeToAnsi(AnsiToUnicode(c.bytes));
    EXPECT_EQ(once, c.usualForm);
    EXPECT_EQ(UnicodeToAnsi(AnsiToUnicode(once)), once);
    EXPECT_EQ(CanonicalAnsi(c.bytes), once);
    EXPECT_TRUE(IsCanonicalAnsi(once));
    EXPECT_EQ(IsCanonicalAnsi(c.bytes), c.bytes == once);
  }
}

// The check looks at 64 bytes at a time and works out from the bytes alone where characters
// start. Any byte pair, in text of single bytes, of kanji or of other pairs, before, across or
// after the edge of such a stretch, must still be judged as a round trip judges it.
TEST(AnsiText, EveryBytePairInLongTextIsJudgedAsARoundTripJudgesIt) {
  const std::string contexts[] = {std::string(40, 'a'), Ansi(u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁ"),
                                  Ansi(u"札幌市中央区北一条西札幌市中央区北一条西"),
                                  Ansi(u"以下に登録がない場合（次のビルを除く）")};
  int mismatches = 0;
  std::string first;
  for (const std::string& context : contexts)
    for (int lead = 0; lead < 256; ++lead)
      for (int trail = 0; trail < 256; ++trail)
        for (std::size_t at : {std::size_t{0}, std::size_t{15}, std::size_t{62}, std::size_t{63}, std::size_t{64}}) {
          std::string text = context + context;
          text.insert(at, {static_cast<char>(lead), static_cast<char>(trail)});
          bool canonical = UnicodeToAnsi(AnsiToUnicode(text)) == text;
          if (IsCanonicalAnsi(text) != canonical && mismatches++ == 0)
            first = Hex(lead << 8 | trail) + " at " + std::to_string(at);
        }
  EXPECT_EQ(mismatches, 0) << "first: pair " << first;
}

TEST(AnsiText, ACharacterBeyondTheBasicPlaneBecomesOneDefaultChar) {
  struct SurrogateCase {
    const char* name;
    std::u16string text;
    std::string ansi;
  };
  const SurrogateCase cases[] = {
      {"pair", {0xD83D, 0xDE00}, "?"},
      {"pair between letters", {u'a', 0xD83D, 0xDE00, u'b'}, "a?b"},
      {"two pairs", {0xD83D, 0xDE00, 0xD83D, 0xDE01}, "??"},
      {"lone high surrogate", {0xD83D, u'a'}, "?a"},
      {"lone low surrogate", {0xDE00}, "?"},
      {"two high surrogates", {0xD83D, 0xD83D}, "??"},
  };
  for (const SurrogateCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UnicodeToAnsi(c.text), c.ansi);
  }
}

}  // namespace
