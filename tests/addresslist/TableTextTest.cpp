/*
 * Checks how a table is read in: DecodeTableBytes tells the encoding from the bytes and gives
 * UTF-16 text, and ParseTable splits such text into rows and cells. ParseTable is given no
 * separator, so each parse case checks DetectSeparator and the rows on the same text.
 */
#include "addresslist/TableText.h"

#include <gtest/gtest.h>

#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"

namespace {

using addresslist::Separator;
using addresslist::Table;
using platform::TextEncoding;

struct DecodeCase {
  const char* what;
  std::string bytes;
  TextEncoding encoding;
};

TEST(TableTextTest, TellsEncodingsApartByTheirBytes) {
  const std::u16string text = u"東京都千代田区丸の内,〒100-0005\r\n";
  const std::string cp932 = platform::UnicodeToAnsi(text);
  std::string utf16le = "\xFF\xFE";
  // Low byte first, as the mark FF FE announces: 東, U+6771, becomes 71 67. The decoded text must
  // equal the original, so the mark itself may not come through as a character.
  for (char16_t c : text) {
    utf16le += static_cast<char>(c & 0xFF);
    utf16le += static_cast<char>(c >> 8);
  }
  const std::string utf8 = platform::UnicodeToUtf8(text);
  const DecodeCase cases[] = {
      {"code page 932", cp932, TextEncoding::Ansi},
      {"UTF-8 without a mark", utf8, TextEncoding::Utf8},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8, TextEncoding::Utf8},
      {"UTF-16LE with a mark (Unicode text)", utf16le, TextEncoding::Utf16LittleEndian},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    addresslist::DecodedText decoded = addresslist::DecodeTableBytes(c.bytes);
    EXPECT_EQ(decoded.encoding, c.encoding);
    EXPECT_TRUE(decoded.text == text);
  }
}

struct ParseCase {
  const char* what;
  std::u16string text;
  Separator separator;
  Table rows;
};

TEST(TableTextTest, ReadsRowsAndFieldsAsSpreadsheetsWriteThem) {
  // A separator before a line end still opens an empty last cell, but a line end at the end of the
  // text opens no further row. Inside quotes, separators and line breaks belong to the cell and a
  // doubled quote stands for one.
  const ParseCase cases[] = {
      {"CSV with quoted commas, quotes and a line break",
       u"名前,住所\r\n\"山田, 太郎\",\"東京都\r\n千代田区\"\r\n\"\"\"本\"\"店\",x\r\n",
       Separator::Comma,
       {{u"名前", u"住所"}, {u"山田, 太郎", u"東京都\r\n千代田区"}, {u"\"本\"店", u"x"}}},
      {"TSV from the clipboard, LF only, a cell with a line break",
       u"a\tb,c\n\"1\n2\"\t\n",
       Separator::Tab,
       {{u"a", u"b,c"}, {u"1\n2", u""}}},
      {"a single column keeps its blank cells and has no last empty row",
       u"東京都\n\n大阪府\r\n",
       Separator::None,
       {{u"東京都"}, {u""}, {u"大阪府"}}},
      {"a lone CR ends a row; no line end at the end", u"a,b\rc,d", Separator::Comma, {{u"a", u"b"}, {u"c", u"d"}}},
      {"a quoted empty field alone is a row", u"\"\"", Separator::None, {{u""}}},
      {"text after a closing quote is kept", u"\"a\"b,c", Separator::Comma, {{u"ab", u"c"}}},
      {"an unclosed quote runs to the end", u"x,\"a,b\nc", Separator::Comma, {{u"x", u"a,b\nc"}}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(addresslist::DetectSeparator(c.text), c.separator);
    EXPECT_EQ(addresslist::ParseTable(c.text), c.rows);
  }
}

// With both separators unquoted in the first record, the TAB wins over the comma. Later records
// have no say: the comma in the second line of the last case leaves the text a single column.
TEST(TableTextTest, TheFirstRecordChoosesTheSeparator) {
  EXPECT_EQ(addresslist::DetectSeparator(u"\"a\tb\",c\nd\te"), Separator::Comma);  // the TAB is quoted
  EXPECT_EQ(addresslist::DetectSeparator(u"a,b\tc"), Separator::Tab);
  EXPECT_EQ(addresslist::DetectSeparator(u"a\nb,c"), Separator::None);
}

}  // namespace
