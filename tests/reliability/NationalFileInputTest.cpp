// National files as users may put them in place: with a byte-order mark, with bytes that are not
// code page 932, with a very long line.
#include "ReliabilityFixture.h"

namespace {

using NationalFileInputTest = ReliabilityTest;

const std::vector<NationalRow> kRows = {{u"0600001", u"北海道", u"札幌市中央区", u"北一条西"},
                                        {u"1000001", u"東京都", u"千代田区", u"千代田"}};

std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  for (char16_t unit : text) {
    char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// A file in another encoding, with its mark, splits exactly as the same file in code page 932.
TEST_F(NationalFileInputTest, FileWithAByteOrderMarkSplitsAsTheSameText) {
  const std::u16string text = platform::AnsiToUnicode(NationalFile(kRows));
  struct MarkedFile {
    const char* name;
    std::string bytes;
  };
  const MarkedFile files[] = {
      {"UTF-8", "\xEF\xBB\xBF" + platform::UnicodeToUtf8(text)},
      {"UTF-16 LE", "\xFF\xFE" + Utf16(text, false)},
      {"UTF-16 BE", "\xFE\xFF" + Utf16(text, true)},
  };
  for (const MarkedFile& file : files) {
    SCOPED_TRACE(file.name);
    SplitBytes(file.bytes);
    EXPECT_EQ(Reports(), "");
    EXPECT_EQ(listText, Ansi(u"北海道\n東京都\n"));
    EXPECT_EQ(ReadBytes(PrefectureFile("北海道")), Ansi(u"0600001,札幌市中央区,北一条西\r\n"));
    EXPECT_EQ(store->FindAddresses("1000001"), Ansi(u"東京都千代田区千代田"));
    store.reset();
  }
}

// Bytes that are not code page 932 read as the default character; they never take a quote, a
// comma or a line end with them, so every row keeps its fields and its line.
TEST_F(NationalFileInputTest, InvalidBytesBecomeTheDefaultCharacterAndBreakNoRow) {
  const std::string head = "01101,\"060  \",", prefecture = ",\"k\",\"k\",\"k\",\"\x80" + Ansi(u"県") + "\",";
  const std::string tail = ",0,0,0,0,0,0";
  SplitBytes(head + "\"0600001\"" + prefecture + "\"a\x81\",\"b\xA0\xFD\xFE\xFF\"" + tail +
             "\r\n" +                                                                 // lead byte, quote
             head + "\"0600002\"" + prefecture + "\"c\",\"d\"" + tail + "\x81\r\n" +  // lead byte, CR LF
             head + "\"0600003\"" + prefecture + "\"e\x81,f\",g" + tail + "\x81\n");  // lead byte, comma

  EXPECT_EQ(Reports(), "");
  EXPECT_EQ(listText, Ansi(u"・県\n"));
  EXPECT_EQ(ReadBytes(PrefectureFile("・県")), Ansi(u"0600001,a・,b・・・・\r\n"
                                                    u"0600002,c,d\r\n"
                                                    u"0600003,e・,f,g\r\n"));
}

// A line of a megabyte is a row like any other; without a delimiter it is one field, and the
// split stops there with a report.
TEST_F(NationalFileInputTest, MegabyteLineIsARowLikeAnyOther) {
  const std::u16string longTownArea(512 * 1024, u'町');
  Split({{u"0600001", u"北海道", u"札幌市", longTownArea}, {u"0600002", u"北海道", u"札幌市", u"b"}});
  EXPECT_EQ(Reports(), "");
  EXPECT_EQ(store->FindAddresses("0600001"), Ansi(u"北海道札幌市" + longTownArea));
  store.reset();

  SplitBytes(NationalFile({{u"0600001", u"北海道", u"札幌市", u"a"}}) + std::string(1 << 20, 'x') + "\r\n" +
             NationalFile({{u"0600002", u"青森県", u"c", u"b"}}));
  EXPECT_EQ(Reports(),
            "EStringListError | リストのインデックスが範囲を超えています (2)。有効な範囲は 0 ～ 0 です。\n"
            "quit requested 1\n");
  EXPECT_EQ(listText, Ansi(u"北海道\n"));
  EXPECT_EQ(Lines(*store->PrefectureRows), std::vector<std::string>{Ansi(u"0600001,札幌市,a")});
}

}  // namespace
