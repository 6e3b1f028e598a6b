// The code page 932 codec: agreement with glibc's converter, which the tables come from; the
// round trip of the national file; and what invalid or duplicate byte sequences become.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/text/AnsiText.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScratchFolder.h"

namespace {

using platform::AnsiToUnicode;
using platform::CanonicalAnsi;
using platform::IsCanonicalAnsi;
using platform::UnicodeToAnsi;

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (Ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // All of in converted, or nothing when any of it fails.
  std::optional<std::string> Convert(std::string in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char out[16];
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
      return std::nullopt;
    return std::string(out, outPtr);
  }

 private:
  iconv_t cd_;
};

std::u16string FromUtf16Le(const std::string& bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  return text;
}

// Counts mismatches and keeps the first few for the failure message.
struct Mismatches {
  int count = 0;
  std::string first;
  void Add(const std::string& what) {
    if (++count <= 10) first += what + "\n";
  }
};

std::string Hex(unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%04X", value);
  return buffer;
}

TEST(AnsiText, EncodesEveryUtf16UnitAsGlibcDoes) {
  Iconv toAnsi("CP932", "UTF-16LE");
  ASSERT_TRUE(toAnsi.Ok());
  Mismatches mismatches;
  for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    std::string expected = toAnsi.Convert({static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)}).value_or("?");
    if (UnicodeToAnsi(std::u16string(1, static_cast<char16_t>(unit))) != expected) mismatches.Add("U+" + Hex(unit));
  }
  EXPECT_EQ(mismatches.count, 0) << mismatches.first;
}

TEST(AnsiText, DecodesEveryByteAndPairAsGlibcDoes) {
  Iconv toUnicode("UTF-16LE", "CP932");
  ASSERT_TRUE(toUnicode.Ok());
  auto decoded = [&](const std::string& bytes) -> std::optional<std::u16string> {
    if (auto utf16 = toUnicode.Convert(bytes)) return FromUtf16Le(*utf16);
    return std::nullopt;
  };
  // What glibc cannot convert decodes to KATAKANA MIDDLE DOT, one for each character.
  auto single = [&](unsigned char byte) { return decoded(std::string(1, byte)).value_or(u"\u30FB"); };
  Mismatches mismatches;
  for (unsigned byte = 0; byte <= 0xFF; ++byte)
    if (AnsiToUnicode(std::string(1, static_cast<char>(byte))) != single(static_cast<unsigned char>(byte)))
      mismatches.Add("byte " + Hex(byte));
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead)
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      // A lead byte and a trail byte make one character even when it has no mapping; any
      // other pair is two single bytes.
      bool onePair = platform::IsLeadByte(static_cast<unsigned char>(lead)) && trail != 0x7F;
      std::u16string expected =
          onePair ? decoded(pair).value_or(u"\u30FB")
                  : single(static_cast<unsigned char>(lead)) + single(static_cast<unsigned char>(trail));
      if (AnsiToUnicode(pair) != expected) mismatches.Add("pair " + Hex(lead << 8 | trail));
    }
  EXPECT_EQ(mismatches.count, 0) << mismatches.first;
}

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
