// The reader over a national file of our own making: each kind of address people write, and
// the verdicts that keep a reader from giving a confident wrong code.
#include "address/AddressReader.h"

#include <gtest/gtest.h>

#include "platform/Utf8.h"
#include "tests/support/NationalFile.h"

namespace {

using address::Reason;
using address::Verdict;

// The reader is a function-local static: built on the first call, then shared by the tests that
// call this. A row added for one case is therefore seen by the others, and may turn a single match
// into several candidates or supply a catch-all code.
const address::AddressReader& Reader() {
  // Each row is a code, prefecture, city and town area. The empty list in second place leaves out
  // the business file, so these readings rest on national rows alone.
  static const address::AddressReader reader(
      FileLines(NationalFile({
          {u"1000000", u"東京都", u"千代田区", u"以下に掲載がない場合"},
          {u"1000001", u"東京都", u"千代田区", u"千代田"},
          {u"1000005", u"東京都", u"千代田区", u"丸の内（次のビルを除く）"},
          {u"1006390", u"東京都", u"千代田区", u"丸の内丸の内ビルディング（地階・階層不明）"},
          {u"1006301", u"東京都", u"千代田区", u"丸の内丸の内ビルディング（１階）"},
          {u"1006305", u"東京都", u"千代田区", u"丸の内丸の内ビルディング（５階）"},
          {u"1000013", u"東京都", u"千代田区", u"霞が関（次のビルを除く）"},
          {u"1020085", u"東京都", u"千代田区", u"六番町"},
          {u"1040032", u"東京都", u"中央区", u"八丁堀"},
          {u"1830000", u"東京都", u"府中市", u"以下に掲載がない場合"},
          {u"1830022", u"東京都", u"府中市", u"宮西町"},
          {u"1940013", u"東京都", u"町田市", u"原町田"},
          {u"1001400", u"東京都", u"八丈島八丈町", u"以下に掲載がない場合"},
          {u"1001401", u"東京都", u"八丈島八丈町", u"大賀郷"},
          {u"1001701", u"東京都", u"青ヶ島村", u"以下に掲載がない場合"},
          {u"7260000", u"広島県", u"府中市", u"以下に掲載がない場合"},
          {u"7260005", u"広島県", u"府中市", u"府川町"},
          {u"7390501", u"広島県", u"廿日市市", u"宮島町"},
          {u"7390502", u"広島県", u"廿日市市", u"宮島町"},
          {u"0600000", u"北海道", u"札幌市中央区", u"以下に掲載がない場合"},
          {u"0600001", u"北海道", u"札幌市中央区", u"北一条西"},
          {u"0600031", u"北海道", u"札幌市中央区", u"北一条東"},
          {u"0850000", u"北海道", u"釧路市", u"以下に掲載がない場合"},
          {u"0850018", u"北海道", u"釧路市", u"黒金町"},
          {u"0880600", u"北海道", u"釧路郡釧路町", u"以下に掲載がない場合"},
          {u"0880621", u"北海道", u"釧路郡釧路町", u"別途前"},
          {u"0460001", u"北海道", u"余市郡余市町", u"以下に掲載がない場合"},
          {u"0460002", u"北海道", u"余市郡余市町", u"以下に掲載がない場合"},
          {u"0460003", u"北海道", u"余市郡余市町", u"黒川町"},
          {u"9638024", u"福島県", u"郡山市", u"朝日"},
          {u"6391160", u"奈良県", u"大和郡山市", u"北郡山町"},
          {u"5014222", u"岐阜県", u"郡上市", u"八幡町島谷"},
          {u"4430034", u"愛知県", u"蒲郡市", u"港町"},
          {u"8380141", u"福岡県", u"小郡市", u"小郡"},
          {u"6040000", u"京都府", u"京都市中京区", u"以下に掲載がない場合"},
          {u"6048161", u"京都府", u"京都市中京区", u"饅頭屋町"},
          {u"6168385", u"京都府", u"京都市右京区", u"嵯峨天龍寺芒ノ馬場町"},
          {u"9480003", u"新潟県", u"十日町市", u"本町"},
          {u"5100085", u"三重県", u"四日市市", u"諏訪町"},
          {u"2230062", u"神奈川県", u"横浜市港北区", u"日吉本町"},
          {u"2310041", u"神奈川県", u"横浜市中区", u"吉田町"},
          {u"2440817", u"神奈川県", u"横浜市戸塚区", u"吉田町"},
          {u"6493500", u"和歌山県", u"東牟婁郡串本町", u"以下に掲載がない場合"},
          {u"6493503", u"和歌山県", u"東牟婁郡串本町", u"串本"},
          {u"5220300", u"滋賀県", u"犬上郡多賀町", u"以下に掲載がない場合"},
          {u"5220317", u"滋賀県", u"犬上郡多賀町", u"一円"},
          {u"5220341", u"滋賀県", u"犬上郡多賀町", u"多賀"},
          {u"0970100", u"北海道", u"利尻郡利尻富士町", u"利尻富士町一円"},
          {u"7660000", u"香川県", u"仲多度郡琴平町", u"以下に掲載がない場合"},
          {u"7660001", u"香川県", u"仲多度郡琴平町", u"琴平町の次に番地がくる場合"},
          {u"9841113", u"宮城県", u"仙台市若林区", u"六丁の目北町"},
          {u"9841114", u"宮城県", u"仙台市若林区", u"大字六丁目"},
          {u"0891301", u"北海道", u"河西郡中札内村", u"共栄第一"},
      })),
      platform::LineList());
  return reader;
}

// One address with the reading expected for it. The fields are filled by position, so their order
// must stay in step with the rows of the tests below.
struct Case {
  std::u16string address;
  Verdict verdict;
  // Codes are text, which keeps the leading zero of "0600001". The list is compared in order, so a
  // row must give its candidates in the order the reader does.
  std::vector<std::string> codes;
  // city and townArea are in the national file's spelling, while rest is what remains of the input
  // as written: 丸ノ内１－１－１ gives 丸の内 and １－１－１, still full-width.
  std::u16string city, townArea, rest;
  // A row that leaves this out expects Reason::None, so a match that arrives with a reason fails.
  Reason reason = Reason::None;
};

// The checks are EXPECT, not ASSERT, so one wrong field hides neither the other fields nor the
// cases after it.
void ExpectReadings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    address::Reading reading = Reader().Read(c.address);
    // A UTF-16 string has no inserter for a narrow stream, so the address is converted to UTF-8 to
    // name the failing case.
    std::string shown = platform::UnicodeToUtf8(c.address);
    EXPECT_EQ(reading.verdict, c.verdict) << shown;
    // Candidates of one name come in ascending order, but when a written code disagrees, the
    // address's own code comes first: {"1000005", "1000001"} for 〒100-0001 with 丸の内.
    EXPECT_EQ(reading.codes, c.codes) << shown;
    EXPECT_EQ(reading.city, c.city) << shown;
    EXPECT_EQ(reading.townArea, c.townArea) << shown;
    EXPECT_EQ(reading.rest, c.rest) << shown;
    EXPECT_EQ(reading.reason, c.reason) << shown;
  }
}

// Spelling variants must reach the file's own name: ノ for の, ヶ or ケ for が, 北1条西 for 北一条西, and 六丁目
// for 大字六丁目. A six-digit 600001 in front is read as 0600001.
TEST(AddressReaderTest, ReadsTheFormsPeopleWrite) {
  // The last three rows fix where a name ending in a numeral stops. In 共栄第一123 the change from 一
  // to Arabic digits ends the name, but 共栄第一二三 holds one unbroken numeral, so 共栄第一 may not be cut
  // out of it. That village has no catch-all row here, hence a City verdict without a code.
  ExpectReadings({
      {u"東京都千代田区丸の内1-1-1", Verdict::Match, {"1000005"}, u"千代田区", u"丸の内", u"1-1-1"},
      {u"〒100-0005 東京都千代田区丸の内一丁目１番１号 ５階",
       Verdict::Match,
       {"1000005"},
       u"千代田区",
       u"丸の内",
       u"一丁目１番１号 ５階"},
      {u"１００ー０００５　東京都　千代田区　丸ノ内１－１－１",
       Verdict::Match,
       {"1000005"},
       u"千代田区",
       u"丸の内",
       u"１－１－１"},
      {u"1000005東京都千代田区丸の内", Verdict::Match, {"1000005"}, u"千代田区", u"丸の内", u""},
      {u"600001 札幌市中央区北1条西2丁目", Verdict::Match, {"0600001"}, u"札幌市中央区", u"北一条西", u"2丁目"},
      {u"札幌市中央区北一条西２", Verdict::Match, {"0600001"}, u"札幌市中央区", u"北一条西", u"２"},
      {u"千代田区霞ヶ関1ー2ー3", Verdict::Match, {"1000013"}, u"千代田区", u"霞が関", u"1ー2ー3"},
      {u"千代田区霞ケ関一の二", Verdict::Match, {"1000013"}, u"千代田区", u"霞が関", u"一の二"},
      {u"千代田区六番町4-", Verdict::Match, {"1020085"}, u"千代田区", u"六番町", u"4-"},
      {u"中央区八丁堀三丁目1番地の2", Verdict::Match, {"1040032"}, u"中央区", u"八丁堀", u"三丁目1番地の2"},
      {u"仙台市若林区六丁の目北町1-2-3-405",
       Verdict::Match,
       {"9841113"},
       u"仙台市若林区",
       u"六丁の目北町",
       u"1-2-3-405"},
      {u"仙台市若林区六丁目12", Verdict::Match, {"9841114"}, u"仙台市若林区", u"大字六丁目", u"12"},
      {u"中札内村共栄第一123", Verdict::Match, {"0891301"}, u"河西郡中札内村", u"共栄第一", u"123"},
      {u"中札内村共栄第一二三", Verdict::City, {}, u"河西郡中札内村", u"", u"共栄第一二三", Reason::Unlisted},
      {u"中札内村共栄第一 123", Verdict::Match, {"0891301"}, u"河西郡中札内村", u"共栄第一", u"123"},
  });
}

// The prefecture, the district, the island name, the city before a ward or the ward itself may be
// missing, as long as the remaining names lead to one row. The city is still answered in full: 串本町
// comes back as 東牟婁郡串本町.
TEST(AddressReaderTest, ReadsAddressesWithPartsLeftOut) {
  // 府中市 exists in two prefectures, and the town area decides: 宮西町 is listed only in Tokyo's,
  // giving 1830022, and 府川町 only in Hiroshima's, giving 7260005. 大字 before a town area is dropped,
  // whereas 字西1 after one stays in the rest.
  ExpectReadings({
      {u"和歌山県串本町串本1234", Verdict::Match, {"6493503"}, u"東牟婁郡串本町", u"串本", u"1234"},
      {u"東京都八丈町大賀郷", Verdict::Match, {"1001401"}, u"八丈島八丈町", u"大賀郷", u""},
      {u"右京区嵯峨天龍寺芒ノ馬場町3", Verdict::Match, {"6168385"}, u"京都市右京区", u"嵯峨天龍寺芒ノ馬場町", u"3"},
      {u"横浜市日吉本町1-2-3", Verdict::Match, {"2230062"}, u"横浜市港北区", u"日吉本町", u"1-2-3"},
      {u"港北区日吉本町1-2-3", Verdict::Match, {"2230062"}, u"横浜市港北区", u"日吉本町", u"1-2-3"},
      {u"府中市宮西町1", Verdict::Match, {"1830022"}, u"府中市", u"宮西町", u"1"},
      {u"府中市府川町1", Verdict::Match, {"7260005"}, u"府中市", u"府川町", u"1"},
      {u"北海道余市町大字黒川町1", Verdict::Match, {"0460003"}, u"余市郡余市町", u"黒川町", u"1"},
      {u"千代田区千代田字西1", Verdict::Match, {"1000001"}, u"千代田区", u"千代田", u"字西1"},
      {u"千代田区千代田 メゾン千代田 301", Verdict::Match, {"1000001"}, u"千代田区", u"千代田", u"メゾン千代田 301"},
      {u"千代田区千代田　Ｋビル", Verdict::Match, {"1000001"}, u"千代田区", u"千代田", u"Ｋビル"},
  });
}

// City names that contain 郡, 市 or 町 themselves (郡山市, 蒲郡市, 四日市市, 十日町市, 町田市) must not be cut at that
// character, and 京都市 must not be taken for the prefecture 京都府.
TEST(AddressReaderTest, TellsApartNamesThatLookAlike) {
  // 黒金町 belongs to 釧路市, so under 釧路町 it is unlisted and yields only that town's 0880600. Kyoto
  // street directions are accepted on both sides of the town area: before it they vanish from the
  // reading, after it they remain in the rest.
  ExpectReadings({
      {u"北海道釧路市黒金町7-5", Verdict::Match, {"0850018"}, u"釧路市", u"黒金町", u"7-5"},
      {u"北海道釧路町別途前1", Verdict::Match, {"0880621"}, u"釧路郡釧路町", u"別途前", u"1"},
      {u"北海道釧路郡釧路町黒金町1", Verdict::City, {"0880600"}, u"釧路郡釧路町", u"", u"黒金町1", Reason::Unlisted},
      {u"福島県郡山市朝日1-2-3", Verdict::Match, {"9638024"}, u"郡山市", u"朝日", u"1-2-3"},
      {u"奈良県大和郡山市北郡山町248-4", Verdict::Match, {"6391160"}, u"大和郡山市", u"北郡山町", u"248-4"},
      {u"岐阜県郡上市八幡町島谷1", Verdict::Match, {"5014222"}, u"郡上市", u"八幡町島谷", u"1"},
      {u"愛知県蒲郡市港町1", Verdict::Match, {"4430034"}, u"蒲郡市", u"港町", u"1"},
      {u"福岡県小郡市小郡1", Verdict::Match, {"8380141"}, u"小郡市", u"小郡", u"1"},
      {u"京都市中京区饅頭屋町595", Verdict::Match, {"6048161"}, u"京都市中京区", u"饅頭屋町", u"595"},
      {u"京都府京都市中京区饅頭屋町595", Verdict::Match, {"6048161"}, u"京都市中京区", u"饅頭屋町", u"595"},
      {u"京都市中京区烏丸通三条下る饅頭屋町595", Verdict::Match, {"6048161"}, u"京都市中京区", u"饅頭屋町", u"595"},
      {u"京都市中京区饅頭屋町烏丸通三条下ル595",
       Verdict::Match,
       {"6048161"},
       u"京都市中京区",
       u"饅頭屋町",
       u"烏丸通三条下ル595"},
      {u"新潟県十日町市本町1", Verdict::Match, {"9480003"}, u"十日町市", u"本町", u"1"},
      {u"東京都町田市原町田1-1-1", Verdict::Match, {"1940013"}, u"町田市", u"原町田", u"1-1-1"},
      {u"三重県四日市市諏訪町1-5", Verdict::Match, {"5100085"}, u"四日市市", u"諏訪町", u"1-5"},
  });
}

// A City verdict carries the city's catch-all code only if there is exactly one. 余市町 has two such
// rows and 府中市 is two cities, so both give an empty list.
TEST(AddressReaderTest, GivesNoCodeItCannotStandBy) {
  // When extra text spoils a town area, the area is given up and the rest starts again right after
  // the city. 吉田町 lies in two wards, so the city is cut back to 横浜市. A written code of another
  // listed place makes the reading ambiguous, one with no row lowers it to City while keeping the
  // town area, and one among the candidates settles the match.
  ExpectReadings({
      // Several codes for one town area, or one town area in several wards.
      {u"廿日市市宮島町1",
       Verdict::Ambiguous,
       {"7390501", "7390502"},
       u"廿日市市",
       u"宮島町",
       u"1",
       Reason::NeedsNotes},
      {u"横浜市吉田町1", Verdict::Ambiguous, {"2310041", "2440817"}, u"横浜市", u"吉田町", u"1", Reason::NeedsNotes},
      // Text that no town area explains, before the number.
      {u"千代田区丸の内北1", Verdict::City, {"1000000"}, u"千代田区", u"", u"丸の内北1", Reason::ExtraText},
      {u"千代田区丸の内 北1", Verdict::City, {"1000000"}, u"千代田区", u"", u"丸の内 北1", Reason::ExtraText},
      {u"千代田区千代田メゾン 301",
       Verdict::City,
       {"1000000"},
       u"千代田区",
       u"",
       u"千代田メゾン 301",
       Reason::ExtraText},
      {u"千代田区永田町1", Verdict::City, {"1000000"}, u"千代田区", u"", u"永田町1", Reason::Unlisted},
      {u"千代田区", Verdict::City, {"1000000"}, u"千代田区", u"", u"", Reason::Unlisted},
      // A catch-all row is no name, and one of several is no candidate.
      {u"千代田区以下に掲載がない場合",
       Verdict::City,
       {"1000000"},
       u"千代田区",
       u"",
       u"以下に掲載がない場合",
       Reason::Unlisted},
      {u"余市町登町1", Verdict::City, {}, u"余市郡余市町", u"", u"登町1", Reason::Unlisted},
      // A 〒 code that the address does not have.
      {u"〒100-0001 千代田区丸の内1",
       Verdict::Ambiguous,
       {"1000005", "1000001"},
       u"千代田区",
       u"丸の内",
       u"1",
       Reason::CodeDiffers},
      {u"〒100-0099 千代田区丸の内1", Verdict::City, {"1000005"}, u"千代田区", u"丸の内", u"1", Reason::CodeDiffers},
      // …or that decides among the candidates.
      {u"〒739-0502 廿日市市宮島町1", Verdict::Match, {"7390502"}, u"廿日市市", u"宮島町", u"1"},
      // Cities of one name in two prefectures and no town area to decide.
      {u"府中市本町1", Verdict::City, {}, u"府中市", u"", u"本町1", Reason::Unlisted},
  });
}

// A building with rows per floor has codes apart from its town area's, and the floor may be
// written 5階, ５Ｆ or B1F. The building is also found after a street number, where 丸の内 alone would
// otherwise answer 1000005.
TEST(AddressReaderTest, GivesABuildingsFloorItsOwnCode) {
  // These are the file's full row names, floor note included, because the town area of such a
  // match is the whole name.
  const std::u16string kFifth = u"丸の内丸の内ビルディング（５階）",
                       kNoFloor = u"丸の内丸の内ビルディング（地階・階層不明）";
  // A missing floor or a basement falls to the 地階・階層不明 row, 1006390. Floor 30 has no row here, so
  // all three codes of the building are offered in ascending order, not file order, and no town
  // area is chosen.
  ExpectReadings({
      {u"千代田区丸の内丸の内ビルディング5階", Verdict::Match, {"1006305"}, u"千代田区", kFifth, u"5階"},
      {u"千代田区丸の内2-4-1 丸の内ビルディング ５Ｆ",
       Verdict::Match,
       {"1006305"},
       u"千代田区",
       kFifth,
       u"2-4-1 丸の内ビルディング ５Ｆ"},
      {u"千代田区丸の内2-4-1 丸の内ビルディング",
       Verdict::Match,
       {"1006390"},
       u"千代田区",
       kNoFloor,
       u"2-4-1 丸の内ビルディング"},
      {u"千代田区丸の内丸の内ビルディング地下1階", Verdict::Match, {"1006390"}, u"千代田区", kNoFloor, u"地下1階"},
      {u"千代田区丸の内丸の内ビルディングB1F", Verdict::Match, {"1006390"}, u"千代田区", kNoFloor, u"B1F"},
      {u"千代田区丸の内丸の内ビルディング 30階",
       Verdict::Ambiguous,
       {"1006301", "1006305", "1006390"},
       u"千代田区",
       u"",
       u"30階",
       Reason::NeedsNotes},
      // The floor of another building in the town area.
      {u"千代田区丸の内1-1-1 5F", Verdict::Match, {"1000005"}, u"千代田区", u"丸の内", u"1-1-1 5F"},
  });
  // Case has no field for the name, so it is checked here: the leading town area 丸の内 and the floor
  // note are both removed from the row's text.
  EXPECT_EQ(Reader().Read(u"千代田区丸の内丸の内ビルディング1階").name, u"丸の内ビルディング");
}

// A catch-all row counts as a match when nothing narrower could apply: 青ヶ島村 has no other row, and
// 利尻富士町一円 covers its whole town. The town area stays empty, as such a row names none.
TEST(AddressReaderTest, GivesTheCatchAllCodeWhereItIsTheOnlyOne) {
  // 一円 in 多賀町 is a real town area and is returned as one. In 琴平町 the row for a number straight
  // after the town applies to 142番地2 but not to 川西1, which gets only the general 7660000.
  ExpectReadings({
      {u"東京都青ヶ島村無番地", Verdict::Match, {"1001701"}, u"青ヶ島村", u"", u"無番地"},
      {u"北海道利尻富士町鴛泊1", Verdict::Match, {"0970100"}, u"利尻郡利尻富士町", u"", u"鴛泊1"},
      {u"滋賀県多賀町一円123", Verdict::Match, {"5220317"}, u"犬上郡多賀町", u"一円", u"123"},
      {u"香川県琴平町142番地2", Verdict::Match, {"7660001"}, u"仲多度郡琴平町", u"", u"142番地2"},
      {u"香川県琴平町川西1", Verdict::City, {"7660000"}, u"仲多度郡琴平町", u"", u"川西1", Reason::Unlisted},
  });
}

// Text that is malformed, too long or without a known city gives Verdict::None, and the reason
// tells which kind of failure it was.
TEST(AddressReaderTest, AnswersNothingForWhatIsNoAddress) {
  const std::pair<std::u16string, Reason> kCases[] = {
      {u"", Reason::BadInput},
      {std::u16string(20000, u'東'), Reason::BadInput},
      {u"東京都千代田区\x01丸の内", Reason::BadInput},
      {u"東京都千代田区\uFFFD", Reason::BadInput},
      {u"東京都\xD800千代田区", Reason::BadInput},
      {u"1-1-1", Reason::BadInput},
      {u"1-1-1 Marunouchi, Chiyoda-ku, Tokyo", Reason::Latin},
      {u"ｔｏｋｙｏ", Reason::Latin},
      {u"こんにちは", Reason::UnknownCity},
      {u"神奈川県府中市宮西町1", Reason::UnknownCity},
      {u"神奈川 府中市宮西町1", Reason::UnknownCity},
  };
  for (const auto& [text, reason] : kCases) {
    address::Reading reading = Reader().Read(text);
    // The message shows the length, as some of these texts are broken UTF-16 or 20,000 characters
    // long.
    EXPECT_EQ(reading.verdict, Verdict::None) << text.size();
    EXPECT_EQ(reading.reason, reason) << text.size();
    EXPECT_TRUE(reading.codes.empty());
  }
}

// The lookup in the other direction, from a code to the places that have it.
TEST(AddressReaderTest, ListsThePlacesOfACode) {
  std::vector<address::CodePlace> places = Reader().PlacesOf("1000000");
  // ASSERT stops the test here if the count is wrong, since indexing an empty vector below would
  // be undefined behaviour.
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0].prefecture, u"東京都");
  EXPECT_EQ(places[0].city, u"千代田区");
  EXPECT_EQ(places[0].townArea, u"") << "a catch-all row is no town area";
  places = Reader().PlacesOf("1000005");
  ASSERT_EQ(places.size(), 1u);
  // The row reads 丸の内（次のビルを除く）, and the note that excludes buildings is cut off.
  EXPECT_EQ(places[0].townArea, u"丸の内");
  // A floor note is kept, unlike the one above, because it is part of what tells the building's
  // rows apart.
  EXPECT_EQ(Reader().PlacesOf("1006390")[0].townArea, u"丸の内丸の内ビルディング（地階・階層不明）");
  // An unknown code and an empty one both give an empty list, not an error.
  EXPECT_TRUE(Reader().PlacesOf("9999999").empty());
  EXPECT_TRUE(Reader().PlacesOf("").empty());
}

// A business row is listed by its own code even when no national row has that code.
TEST(AddressReaderTest, ListsABusinessUnderItsOwnCode) {
  platform::LineList business = FileLines(
      BusinessFileBytes({{u"4100396", u"富士通　株式会社　沼津工場", u"静岡県", u"沼津市", u"宮本", u"１４０"}}));
  // The national list is empty here, so the place found can come only from the business row.
  address::AddressReader reader(platform::LineList(), business);
  std::vector<address::CodePlace> places = reader.PlacesOf("4100396");
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0].prefecture, u"静岡県");
  EXPECT_EQ(places[0].city, u"沼津市");
  // The town area and the street part are joined without a space, and the digits stay full-width
  // as in the file.
  EXPECT_EQ(places[0].townArea, u"宮本１４０");
  EXPECT_EQ(places[0].name, u"富士通　株式会社　沼津工場");
}

// Pins the exact words for verdicts and reasons, so renaming one fails here.
TEST(AddressReaderTest, NamesItsVerdictsAndReasons) {
  EXPECT_EQ(address::VerdictWord(Verdict::Match), "match");
  EXPECT_EQ(address::VerdictWord(Verdict::Ambiguous), "ambiguous");
  EXPECT_EQ(address::VerdictWord(Verdict::City), "city");
  EXPECT_EQ(address::VerdictWord(Verdict::None), "none");
  // Reason::None gives an empty word, unlike Verdict::None, which gives "none".
  const std::pair<Reason, std::string_view> kReasons[] = {
      {Reason::None, ""},
      {Reason::Unlisted, "unlisted"},
      {Reason::NeedsNotes, "needs_notes"},
      {Reason::ExtraText, "extra_text"},
      {Reason::CodeDiffers, "code_differs"},
      {Reason::UnknownCity, "unknown_city"},
      {Reason::BadInput, "bad_input"},
      {Reason::Latin, "latin"},
  };
  for (const auto& [reason, word] : kReasons) EXPECT_EQ(address::ReasonWord(reason), word);
}

}  // namespace
