// The reader over the bundled national file, at real scale: the guard cases among 124,000 rows.
#include <gtest/gtest.h>

#include "address/AddressReader.h"
#include "platform/Utf8.h"
#include "tests/support/NationalFile.h"

namespace {

using address::Verdict;

const address::AddressReader& Bundled() {
  static const address::AddressReader reader = [] {
    platform::LineList national, business;
    national.LoadFromFile(kBundledNationalFile);
    business.LoadFromFile(kBundledBusinessFile);
    return address::AddressReader(national, business);
  }();
  return reader;
}

struct Case {
  std::u16string address;
  Verdict verdict;
  std::string codes;  // joined by ','
  std::u16string city, townArea;
};

TEST(BundledFileTest, ReadsAddressesOfEveryKind) {
  const Case kCases[] = {
      {u"東京都千代田区丸の内1-1-1", Verdict::Match, "1000005", u"千代田区", u"丸の内"},
      {u"〒100-0005 千代田区丸の内一丁目１番１号", Verdict::Match, "1000005", u"千代田区", u"丸の内"},
      {u"横浜市日吉本町1-2-3", Verdict::Match, "2230062", u"横浜市港北区", u"日吉本町"},
      {u"和歌山県串本町串本1234", Verdict::Match, "6493503", u"東牟婁郡串本町", u"串本"},
      {u"北海道釧路市黒金町7-5", Verdict::Match, "0850018", u"釧路市", u"黒金町"},
      {u"福島県郡山市朝日1-2-3", Verdict::Match, "9638024", u"郡山市", u"朝日"},
      {u"奈良県大和郡山市北郡山町248-4", Verdict::Match, "6391160", u"大和郡山市", u"北郡山町"},
      {u"京都府京都市中京区饅頭屋町595", Verdict::Match, "6048161", u"京都市中京区", u"饅頭屋町"},
      {u"新潟県十日町市本町1", Verdict::Match, "9480003", u"十日町市", u"本町"},
      {u"三重県四日市市諏訪町1-5", Verdict::Match, "5100085", u"四日市市", u"諏訪町"},
      {u"東京都八丈町大賀郷", Verdict::Match, "1001401", u"八丈島八丈町", u"大賀郷"},
      {u"滋賀県多賀町一円", Verdict::Match, "5220317", u"犬上郡多賀町", u"一円"},
      {u"東京都千代田区霞ヶ関1-1", Verdict::Match, "1000013", u"千代田区", u"霞が関"},
      // A town area that starts with ケ, つ or の right after its city (the look-back folding).
      {u"埼玉県坂戸市けやき台1-1", Verdict::Match, "3500248", u"坂戸市", u"けやき台"},
      {u"岩手県盛岡市ツツジが丘", Verdict::Match, "0200802", u"盛岡市", u"つつじが丘"},
      {u"宮城県石巻市のぞみ野", Verdict::Match, "9860860", u"石巻市", u"のぞみ野"},
      // The bundled file lists 北一条西 twice, without the notes that tell its codes apart.
      {u"札幌市中央区北1条西2丁目", Verdict::Ambiguous, "0600001,0640821", u"札幌市中央区", u"北一条西"},
      {u"東京都千代田区丸の内北1", Verdict::City, "1000000", u"千代田区", u""},
      {u"北海道釧路町別途前", Verdict::City, "0880600", u"釧路郡釧路町", u""},
      {u"神奈川県府中市宮西町1", Verdict::None, "", u"", u""},
      // A business after its address and a post-office box have codes of their own.
      {u"静岡県沼津市宮本１４０ 富士通株式会社沼津工場", Verdict::Match, "4100396", u"沼津市", u"宮本"},
      {u"札幌中央郵便局私書箱第167号", Verdict::Match, "0608651", u"札幌市中央区", u""},
      // Without the published notes, Kyoto's same-name towns are not told apart by the street.
      {u"京都市下京区烏丸通松原下る大黒町", Verdict::Ambiguous, "6008043,6008161,6008223", u"京都市下京区", u"大黒町"},
  };
  for (const Case& c : kCases) {
    address::Reading reading = Bundled().Read(c.address);
    std::string codes;
    for (const std::string& code : reading.codes) codes += (codes.empty() ? "" : ",") + code;
    std::string shown = platform::UnicodeToUtf8(c.address);
    EXPECT_EQ(reading.verdict, c.verdict) << shown;
    EXPECT_EQ(codes, c.codes) << shown;
    EXPECT_EQ(reading.city, c.city) << shown;
    EXPECT_EQ(reading.townArea, c.townArea) << shown;
  }
}

TEST(BundledFileTest, NeverMatchesACatchAllRowByName) {
  for (std::u16string_view name : {u"以下に掲載がない場合", u"以下に登録がない場合"}) {
    address::Reading reading = Bundled().Read(u"東京都千代田区" + std::u16string(name));
    EXPECT_EQ(reading.verdict, Verdict::City);
    EXPECT_EQ(reading.townArea, u"");
  }
  EXPECT_EQ(Bundled().PlacesOf("1000000").at(0).townArea, u"");
}

}  // namespace
