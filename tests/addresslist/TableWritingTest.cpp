/*
 * Checks how rows are written out, as CSV bytes, clipboard text and an HTML table. The CSV and the
 * clipboard text quote cells alike and end every row in CR LF. In the cases here EncodeCsv fills
 * either bytes or lacking, so a refused file has no partial content.
 */
#include "addresslist/TableWriting.h"

#include <gtest/gtest.h>

#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"

namespace {

using addresslist::CsvEncoding;
using addresslist::Table;

const Table kRows = {{u"住所", u"郵便番号"},
                     {u"東京都千代田区丸の内1-1", u"100-0005"},
                     {u"\"本\"店, 2F", u"0600000"},
                     {u"二行\r\n目", u""}};

TEST(TableWritingTest, CsvIsQuotedWhereItMustBeAndEndsRowsInCrLf) {
  const std::u16string text =
      u"住所,郵便番号\r\n東京都千代田区丸の内1-1,100-0005\r\n\"\"\"本\"\"店, 2F\",0600000\r\n\"二行\r\n目\",\r\n";
  addresslist::CsvFile utf8 = addresslist::EncodeCsv(kRows, CsvEncoding::Utf8WithMark);
  EXPECT_EQ(utf8.bytes, "\xEF\xBB\xBF" + platform::UnicodeToUtf8(text));
  addresslist::CsvFile cp932 = addresslist::EncodeCsv(kRows, CsvEncoding::Cp932);
  EXPECT_TRUE(cp932.lacking.empty());
  EXPECT_EQ(cp932.bytes, platform::UnicodeToAnsi(text));
  // Literal bytes pin the code page itself, which a comparison with UnicodeToAnsi alone would not
  // do.
  EXPECT_EQ(cp932.bytes.substr(0, 4), "\x8F\x5A\x8F\x8A");  // 住所
}

TEST(TableWritingTest, Cp932RefusesRowsWithCharactersItLacksAndListsThem) {
  // 鷗 and the surrogate pair 𠮷 are not in code page 932; 髙, ㈱ and ～ are.
  const Table rows = {{u"森鷗外記念館", u"鷗"}, {u"髙島屋㈱～"}, {u"𠮷野家", u"?"}, {u""}};
  addresslist::CsvFile file = addresslist::EncodeCsv(rows, CsvEncoding::Cp932);
  EXPECT_TRUE(file.bytes.empty());
  ASSERT_EQ(file.lacking.size(), 2u);
  EXPECT_EQ(file.lacking[0].row, 0u);
  EXPECT_EQ(file.lacking[0].characters, u"鷗");
  EXPECT_EQ(file.lacking[1].row, 2u);
  EXPECT_EQ(file.lacking[1].characters, u"𠮷");
  // The same rows in UTF-8 are written whole.
  addresslist::CsvFile utf8 = addresslist::EncodeCsv(rows, CsvEncoding::Utf8WithMark);
  EXPECT_TRUE(utf8.lacking.empty());
  EXPECT_NE(utf8.bytes.find(platform::UnicodeToUtf8(u"𠮷野家")), std::string::npos);
}

TEST(TableWritingTest, TheClipboardGetsTabsAndAnHtmlTableOfTextCells) {
  EXPECT_EQ(
      addresslist::ClipboardText(kRows),
      u"住所\t郵便番号\r\n東京都千代田区丸の内1-1\t100-0005\r\n\"\"\"本\"\"店, 2F\"\t0600000\r\n\"二行\r\n目\"\t\r\n");
  // The text number format keeps Excel from turning 0600000 into 600000. A CR LF inside a cell
  // becomes one br tag.
  EXPECT_EQ(addresslist::ClipboardHtml({{u"<a&b>", u"0600000"}, {u"二行\r\n目"}}),
            u"<html><head><meta charset=\"utf-8\"><style>td{mso-number-format:\"\\@\";}</style></head><body><table>\r\n"
            u"<tr><td>&lt;a&amp;b&gt;</td><td>0600000</td></tr>\r\n"
            u"<tr><td>二行<br>目</td></tr>\r\n"
            u"</table></body></html>\r\n");
}

}  // namespace
