// The code page 932 codec agrees with glibc's converter, which the tables come from. Its round
// trips are tested on every system in AnsiRoundTripTest.cpp; this needs glibc.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>

#include "HexText.h"
#include "platform/text/AnsiText.h"

namespace {

using platform::AnsiToUnicode;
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

}  // namespace
