// UTF-8 <-> UTF-16: valid sequences, and one U+FFFD for each byte of an invalid one.
#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"

namespace {

TEST(Utf8, DecodesValidSequencesAndReplacesEachBadByte) {
  struct DecodeCase {
    const char* name;
    std::string utf8;
    std::u16string text;
  };
  // A hex escape takes in every hex digit that follows, so "\x8C" and "b" are separate literals;
  // joined, the b would become part of the escape. The bad rows sit next to valid ranges: F0 8F BF
  // BF would give U+FFFF, which needs only three bytes, and F4 90 80 80 would give U+110000, one
  // past the F4 8F BF BF row.
  const DecodeCase cases[] = {
      {"ASCII", "abc", u"abc"},
      {"two bytes", "\xC3\xA9", u"é"},
      {"three bytes", "\xE5\x8C\x97", u"北"},
      {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"overlong two bytes", "\xC0\x80", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"truncated at the end", "a\xE5\x8C", u"a\uFFFD\uFFFD"},
      {"truncated before ASCII",
       "\xE5\x8C"
       "b",
       u"\uFFFD\uFFFD"
       "b"},
      {"lone continuation",
       "a\x80"
       "b",
       u"a\uFFFD"
       "b"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"0xFF", "\xFF", u"\uFFFD"},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::Utf8ToUnicode(c.utf8), c.text);
  }
}

TEST(Utf8, EncodesCharactersAndReplacesUnpairedSurrogates) {
  struct EncodeCase {
    const char* name;
    std::u16string text;
    std::string utf8;
  };
  const EncodeCase cases[] = {
      {"ASCII", u"abc", "abc"},
      {"two bytes", u"é", "\xC3\xA9"},
      {"three bytes", u"北", "\xE5\x8C\x97"},
      {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"lone high surrogate",
       {0xD83D, u'a'},
       "\xEF\xBF\xBD"
       "a"},
      {"lone low surrogate", {0xDE00}, "\xEF\xBF\xBD"},
  };
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::UnicodeToUtf8(c.text), c.utf8);
  }
}

}  // namespace
