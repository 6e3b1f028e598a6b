// Businesses and post-office boxes written with an address: their own codes where the business
// file lists them at that address, and the address's reading as it was where it does not.
#include <gtest/gtest.h>

#include "address/AddressReader.h"
#include "platform/Utf8.h"
#include "tests/support/NationalFile.h"

namespace {

using address::Reason;
using address::Verdict;

const address::AddressReader& Reader() {
  static const address::AddressReader reader(
      FileLines(NationalFile({
          {u"4100000", u"静岡県", u"沼津市", u"以下に掲載がない場合"},
          {u"4100301", u"静岡県", u"沼津市", u"宮本"},
          {u"4100011", u"静岡県", u"沼津市", u"岡宮"},
          {u"0600000", u"北海道", u"札幌市中央区", u"以下に掲載がない場合"},
          {u"0600001", u"北海道", u"札幌市中央区", u"北一条西"},
          {u"0600004", u"北海道", u"札幌市中央区", u"北四条西"},
          {u"0600042", u"北海道", u"札幌市中央区", u"大通西"},
          {u"0300000", u"青森県", u"青森市", u"以下に掲載がない場合"},
          {u"0300113", u"青森県", u"青森市", u"野木"},
          {u"2600000", u"千葉県", u"千葉市中央区", u"以下に掲載がない場合"},
          {u"2600015", u"千葉県", u"千葉市中央区", u"富士見"},
          {u"5100000", u"三重県", u"四日市市", u"以下に掲載がない場合"},
          {u"5100086", u"三重県", u"四日市市", u"諏訪栄町"},
          {u"8790400", u"大分県", u"宇佐市", u"以下に掲載がない場合"},
          {u"8790471", u"大分県", u"宇佐市", u"上田"},
      })),
      FileLines(BusinessFileBytes({
          {u"4100396", u"富士通　株式会社　沼津工場", u"静岡県", u"沼津市", u"宮本", u"１４０"},
          {u"4100398", u"富士通　株式会社", u"静岡県", u"沼津市", u"宮本", u"３００"},
          {u"4100501", u"東和物産　株式会社", u"静岡県", u"沼津市", u"岡宮", u"５００"},
          {u"4100502", u"東和物産（株）", u"静岡県", u"沼津市", u"岡宮", u"５００"},
          {u"0608502", u"北海道放送　株式会社　（ＨＢＣ）", u"北海道", u"札幌市中央区", u"北１条西", u"５丁目"},
          {u"0608651", u"ホクレン　農業協同組合連合会", u"北海道", u"札幌市中央区", u"北四条西",
           u"１丁目３（札幌中央郵便局私書箱第１６７号）"},
          {u"0608652", u"ホクレン　農業協同組合連合会", u"北海道", u"札幌市中央区", u"北四条西", u"１丁目３"},
          {u"0300192", u"富士通　株式会社　青森システムラボラトリ", u"青森県", u"青森市", u"大字野木",
           u"字山口２４５－９"},
          {u"2608648", u"千葉事務センター", u"千葉県", u"千葉市中央区", u"富士見", u"２－２０－１千葉ビル５Ｆ"},
          {u"2608604", u"千葉事務センター", u"千葉県", u"千葉市中央区", u"富士見", u"２－２０－１千葉ビル８Ｆ"},
          {u"5108642", u"四日市信用金庫　本店", u"三重県", u"四日市市", u"諏訪栄町",
           u"５－４（四日市郵便局私書箱第２号）"},
          {u"8790498", u"宇佐　税務署", u"大分県", u"宇佐市", u"大字上田", u"１０５５－１（四日市郵便局私書箱第２号）"},
      })));
  return reader;
}

struct Case {
  std::u16string address;
  Verdict verdict;
  std::vector<std::string> codes;
  std::u16string townArea, rest, name;
  Reason reason = Reason::None;
};

void ExpectReadings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    address::Reading reading = Reader().Read(c.address);
    std::string shown = platform::UnicodeToUtf8(c.address);
    EXPECT_EQ(reading.verdict, c.verdict) << shown;
    EXPECT_EQ(reading.codes, c.codes) << shown;
    EXPECT_EQ(reading.townArea, c.townArea) << shown;
    EXPECT_EQ(reading.rest, c.rest) << shown;
    EXPECT_EQ(reading.name, c.name) << shown;
    EXPECT_EQ(reading.reason, c.reason) << shown;
  }
}

const std::u16string kNumazu = u"富士通　株式会社　沼津工場";

TEST(BusinessNamesTest, ANameListedAtTheAddressGivesItsCode) {
  ExpectReadings({
      {u"静岡県沼津市宮本１４０ 富士通株式会社沼津工場",
       Verdict::Match,
       {"4100396"},
       u"宮本",
       u"１４０ 富士通株式会社沼津工場",
       kNumazu},
      {u"沼津市宮本140番地　富士通㈱　沼津工場　御中",
       Verdict::Match,
       {"4100396"},
       u"宮本",
       u"140番地　富士通㈱　沼津工場　御中",
       kNumazu},
      {u"沼津市宮本 富士通(株)沼津工場", Verdict::Match, {"4100396"}, u"宮本", u"富士通(株)沼津工場", kNumazu},
      {u"沼津市宮本百四十の一 ふじつう", Verdict::Match, {"4100301"}, u"宮本", u"百四十の一 ふじつう", u""},
      // The longest name listed there; a shorter one only at its own number.
      {u"沼津市宮本300 富士通株式会社",
       Verdict::Match,
       {"4100398"},
       u"宮本",
       u"300 富士通株式会社",
       u"富士通　株式会社"},
      {u"沼津市宮本300 富士通株式会社沼津工場",
       Verdict::Match,
       {"4100301"},
       u"宮本",
       u"300 富士通株式会社沼津工場",
       u""},
      // A note closing the file's name may be left out; a 字 name before the number is compared.
      {u"札幌市中央区北1条西5丁目 北海道放送株式会社",
       Verdict::Match,
       {"0608502"},
       u"北一条西",
       u"5丁目 北海道放送株式会社",
       u"北海道放送　株式会社　（ＨＢＣ）"},
      {u"青森市大字野木字山口245-9 富士通株式会社青森システムラボラトリ",
       Verdict::Match,
       {"0300192"},
       u"野木",
       u"字山口245-9 富士通株式会社青森システムラボラトリ",
       u"富士通　株式会社　青森システムラボラトリ"},
      {u"青森市野木245-9 富士通株式会社青森システムラボラトリ",
       Verdict::Match,
       {"0300192"},
       u"野木",
       u"245-9 富士通株式会社青森システムラボラトリ",
       u"富士通　株式会社　青森システムラボラトリ"},
      // The floor tells apart two codes of one name at one number.
      {u"千葉市中央区富士見2-20-1 千葉ビル5F 千葉事務センター",
       Verdict::Match,
       {"2608648"},
       u"富士見",
       u"2-20-1 千葉ビル5F 千葉事務センター",
       u"千葉事務センター"},
      {u"千葉市中央区富士見2-20-1千葉ビル８階千葉事務センター",
       Verdict::Match,
       {"2608604"},
       u"富士見",
       u"2-20-1千葉ビル８階千葉事務センター",
       u"千葉事務センター"},
  });
}

TEST(BusinessNamesTest, ANameInFrontOfTheAddressDoesNotBreakIt) {
  ExpectReadings({
      {u"富士通株式会社沼津工場 静岡県沼津市宮本140", Verdict::Match, {"4100396"}, u"宮本", u"140", kNumazu},
      {u"富士通㈱沼津工場御中静岡県沼津市宮本140", Verdict::Match, {"4100396"}, u"宮本", u"140", kNumazu},
      {u"〒410-0396 富士通株式会社 沼津工場 沼津市宮本", Verdict::Match, {"4100396"}, u"宮本", u"", kNumazu},
      {u"山田商店 静岡県沼津市宮本140", Verdict::Match, {"4100301"}, u"宮本", u"140", u""},
      {u"山田商店御中 沼津市宮本", Verdict::Match, {"4100301"}, u"宮本", u"", u""},
      // A code between the name and the address is the address's, and still checked.
      {u"山田商店 〒410-0301 沼津市宮本140", Verdict::Match, {"4100301"}, u"宮本", u"140", u""},
      {u"山田商店 〒410-0999 沼津市宮本140", Verdict::City, {"4100301"}, u"宮本", u"140", u"", Reason::CodeDiffers},
  });
}

TEST(BusinessNamesTest, ANameNotListedThereLeavesTheReadingAsItWas) {
  ExpectReadings({
      // Another number, another town area, a name that only ends or starts like the listed one.
      {u"沼津市宮本141 富士通株式会社沼津工場",
       Verdict::Match,
       {"4100301"},
       u"宮本",
       u"141 富士通株式会社沼津工場",
       u""},
      {u"沼津市岡宮140 富士通株式会社沼津工場",
       Verdict::Match,
       {"4100011"},
       u"岡宮",
       u"140 富士通株式会社沼津工場",
       u""},
      {u"沼津市宮本300 ニュー富士通", Verdict::Match, {"4100301"}, u"宮本", u"300 ニュー富士通", u""},
      {u"沼津市宮本300 富士通ゼネラル", Verdict::Match, {"4100301"}, u"宮本", u"300 富士通ゼネラル", u""},
      {u"青森市野木字川口245-9 富士通株式会社青森システムラボラトリ",
       Verdict::Match,
       {"0300113"},
       u"野木",
       u"字川口245-9 富士通株式会社青森システムラボラトリ",
       u""},
      {u"沼津市 富士通株式会社沼津工場",
       Verdict::City,
       {"4100000"},
       u"",
       u"富士通株式会社沼津工場",
       u"",
       Reason::Unlisted},
      {u"沼津市宮本 山田商店", Verdict::City, {"4100000"}, u"", u"宮本 山田商店", u"", Reason::ExtraText},
  });
}

TEST(BusinessNamesTest, NeverAConfidentWrongCode) {
  ExpectReadings({
      // Two businesses of one folded name at one address.
      {u"沼津市岡宮500 ㈱東和物産",
       Verdict::Ambiguous,
       {"4100501", "4100502"},
       u"岡宮",
       u"500 ㈱東和物産",
       u"",
       Reason::NeedsNotes},
      // One name on two floors, and the floor not written.
      {u"千葉市中央区富士見2-20-1 千葉事務センター",
       Verdict::Ambiguous,
       {"2608604", "2608648"},
       u"富士見",
       u"2-20-1 千葉事務センター",
       u"千葉事務センター",
       Reason::NeedsNotes},
      // The last number before the file's building name counts too.
      {u"千葉市中央区富士見2-20-2 千葉ビル5F 千葉事務センター",
       Verdict::Match,
       {"2600015"},
       u"富士見",
       u"2-20-2 千葉ビル5F 千葉事務センター",
       u""},
      // A code in front that is not the business's.
      {u"〒410-0301 沼津市宮本140 富士通株式会社沼津工場",
       Verdict::Ambiguous,
       {"4100396", "4100301"},
       u"宮本",
       u"140 富士通株式会社沼津工場",
       kNumazu,
       Reason::CodeDiffers},
  });
}

TEST(BusinessNamesTest, APostOfficeBoxGetsItsOwnCode) {
  const std::u16string kHokuren = u"ホクレン　農業協同組合連合会";
  ExpectReadings({
      {u"札幌中央郵便局私書箱第167号", Verdict::Match, {"0608651"}, u"", u"札幌中央郵便局私書箱第167号", kHokuren},
      {u"〒060-8651 札幌中央郵便局私書箱１６７号",
       Verdict::Match,
       {"0608651"},
       u"",
       u"札幌中央郵便局私書箱１６７号",
       kHokuren},
      {u"北海道札幌市中央区 札幌中央郵便局 私書箱 第百六十七号 ホクレン",
       Verdict::Match,
       {"0608651"},
       u"",
       u"札幌中央郵便局 私書箱 第百六十七号 ホクレン",
       kHokuren},
      {u"札幌市中央区北4条西1丁目3 札幌中央郵便局私書箱第167号",
       Verdict::Match,
       {"0608651"},
       u"北四条西",
       u"1丁目3 札幌中央郵便局私書箱第167号",
       kHokuren},
      // Without the box, the business's other code; the box where the place read is not its own,
      // or an unknown box, is no business.
      {u"札幌市中央区北4条西1-3 ホクレン農業協同組合連合会",
       Verdict::Match,
       {"0608652"},
       u"北四条西",
       u"1-3 ホクレン農業協同組合連合会",
       kHokuren},
      {u"札幌市中央区大通西1 札幌中央郵便局私書箱第167号",
       Verdict::Match,
       {"0600042"},
       u"大通西",
       u"1 札幌中央郵便局私書箱第167号",
       u""},
      {u"青森県 札幌中央郵便局私書箱第167号", Verdict::None, {}, u"", u"", u"", Reason::UnknownCity},
      {u"札幌中央郵便局私書箱第168号", Verdict::None, {}, u"", u"", u"", Reason::UnknownCity},
      // Offices of one name in two prefectures: the prefecture or the name decides.
      {u"四日市郵便局私書箱第2号",
       Verdict::Ambiguous,
       {"5108642", "8790498"},
       u"",
       u"四日市郵便局私書箱第2号",
       u"",
       Reason::NeedsNotes},
      {u"三重県四日市郵便局私書箱第2号",
       Verdict::Match,
       {"5108642"},
       u"",
       u"四日市郵便局私書箱第2号",
       u"四日市信用金庫　本店"},
      {u"四日市郵便局私書箱第2号 宇佐税務署",
       Verdict::Match,
       {"8790498"},
       u"",
       u"四日市郵便局私書箱第2号 宇佐税務署",
       u"宇佐　税務署"},
  });
}

// A damaged business file: a name that folds to nothing, brackets never closed, a box without a
// number, a city the national file lacks. The reader is built and reads as far as rows say.
TEST(BusinessNamesTest, ADamagedBusinessFileNamesOnlyWhatItLists) {
  const platform::LineList national = FileLines(NationalFile({{u"4100301", u"静岡県", u"沼津市", u"宮本"}}));
  const address::AddressReader reader(
      national, FileLines(BusinessFileBytes({
                    {u"4100901", u"株式会社", u"静岡県", u"沼津市", u"宮本", u"１４０"},
                    {u"4100902", u"沼津物産", u"静岡県", u"沼津市", u"宮本", u"１４０（"},
                    {u"4100903", u"沼津商会", u"静岡県", u"沼津市", u"宮本", u"（沼津郵便局私書箱第"},
                    {u"4100904", u"沼津商会", u"静岡県", u"沼津市", u"", u""},
                    {u"4100905", u"三島商会", u"静岡県", u"三島市", u"宮本", u"１４０"},
                })));
  const address::AddressReader plain(national, platform::LineList());
  for (std::u16string_view address : {u"沼津市宮本140 株式会社", u"沼津市宮本 沼津郵便局私書箱第",
                                      u"沼津郵便局私書箱第1号", u"株式会社 沼津市宮本140", u"沼津市宮本140 三島商会"}) {
    address::Reading reading = reader.Read(address), without = plain.Read(address);
    EXPECT_EQ(reading.verdict, without.verdict) << platform::UnicodeToUtf8(address);
    EXPECT_EQ(reading.codes, without.codes) << platform::UnicodeToUtf8(address);
    EXPECT_EQ(reading.name, u"") << platform::UnicodeToUtf8(address);
  }
  EXPECT_EQ(reader.Read(u"沼津市宮本140 沼津物産").codes, std::vector<std::string>{"4100902"});
  EXPECT_EQ(reader.Read(u"沼津市宮本140 沼津商会").codes, std::vector<std::string>{"4100903"}) << "no box";
  EXPECT_EQ(reader.Read(u"沼津市 沼津商会").codes, std::vector<std::string>{"4100904"}) << "in no town area";
}

}  // namespace
