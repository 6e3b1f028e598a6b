// The first line of the path file: its byte-order marks and its line ends.
#include <gtest/gtest.h>

#include <string>

#include "launcher/PathFile.h"
#include "tests/support/NationalFile.h"

namespace {

TEST(PathFile, AMarkPicksTheEncodingAndTheFirstLineIsKeptAsItIs) {
  struct LineCase {
    std::string name, bytes;
    std::u16string line;
  };
  // Rows with zero bytes give their length, since a plain literal would end at the first zero. The
  // bytes 31 30 in little-endian order and 30 31 in big-endian order both make U+3031. In the
  // five-byte row, the mark and "/" take four bytes, and the single byte left over is dropped.
  const LineCase cases[] = {
      {"ANSI", Ansi(u"/opt/ケルモラ\r\n/second\r\n"), u"/opt/ケルモラ"},
      {"ANSI, half-width kana", "/opt/\xB1", u"/opt/\uFF71"},
      {"UTF-8", "\xEF\xBB\xBF/opt/\xE3\x82\xB1\xF0\x9F\x98\x80\n/second", u"/opt/ケ\U0001F600"},
      {"UTF-16 LE", std::string("\xFF\xFE/\0o\0p\0t\0\x31\x30\r\0\n\0x\0", 18), u"/opt\u3031"},
      {"UTF-16 BE", std::string("\xFE\xFF\0/\0o\0p\0t\x30\x31\0\r", 14), u"/opt\u3031"},
      {"UTF-16 LE, odd last byte", std::string("\xFF\xFE/\0x", 5), u"/"},
      {"mark only", "\xEF\xBB\xBF", u""},
      {"empty", "", u""},
      {"CR ends the line", "/a\r/b", u"/a"},
      {"LF ends the line", "/a\n/b", u"/a"},
      {"blanks kept", " /opt/kelmora \t\r\n", u" /opt/kelmora \t"},
      {"no line end", "/opt/kelmora", u"/opt/kelmora"},
      {"empty first line", "\r\n/opt", u""},
  };
  for (const LineCase& c : cases) {
    // Names the row in a failure, as the loop goes on after one.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(launcher::FirstLine(c.bytes), c.line);
  }
}

}  // namespace
