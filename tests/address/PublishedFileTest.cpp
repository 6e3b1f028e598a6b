// The reader over a file in the published style, with the bracket notes that share out a town
// area's numbers and names, and rows split over several lines.
#include <gtest/gtest.h>

#include "address/AddressReader.h"
#include "platform/Utf8.h"

namespace {

using address::Reason;
using address::Verdict;

// The static reader is built on the first call and shared by the tests of this file, so the
// national file is loaded and indexed once. The second list handed to the reader is empty, which
// leaves the published rows as its only data.
const address::AddressReader& Published() {
  static const address::AddressReader reader = [] {
    platform::LineList national;
    national.LoadFromFile(KELMORA_PUBLISHED_STYLE_FILE);
    return address::AddressReader(national, platform::LineList());
  }();
  return reader;
}

// The reason comes last and defaults to None, so the rows that expect a plain match can leave it
// out.
struct Case {
  std::u16string address;
  Verdict verdict;
  std::string codes;  // joined by ','
  std::u16string townArea;
  Reason reason = Reason::None;
};

// The codes are joined in the order the reader gives them, so an expected string such as
// "0600042,0640820" checks their order as well as their values.
void ExpectReadings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    address::Reading reading = Published().Read(c.address);
    std::string codes;
    for (const std::string& code : reading.codes) codes += (codes.empty() ? "" : ",") + code;
    std::string shown = platform::UnicodeToUtf8(c.address);
    EXPECT_EQ(reading.verdict, c.verdict) << shown;
    EXPECT_EQ(codes, c.codes) << shown;
    EXPECT_EQ(reading.townArea, c.townArea) << shown;
    EXPECT_EQ(reading.reason, c.reason) << shown;
  }
}

// Each town area here has several codes, and the number picks one. 大通西 gives 0600042 for 5丁目 but
// 0640820 for 25丁目, and 角田 gives 0691524 for 600番地 but 0691527 for 十二, which must first be read as
// 12.
TEST(PublishedFileTest, TheNumberDecidesWhereTheNotesAllow) {
  ExpectReadings({
      {u"札幌市中央区大通西5丁目", Verdict::Match, "0600042", u"大通西"},
      {u"札幌市中央区大通西２５丁目3", Verdict::Match, "0640820", u"大通西"},
      {u"北海道栗山町継立3番地", Verdict::Match, "0680353", u"継立"},
      {u"北海道栗山町継立6番地", Verdict::Match, "0680359", u"継立"},
      {u"北海道栗山町日出2", Verdict::Match, "0680354", u"日出"},
      {u"北海道栗山町角田600番地", Verdict::Match, "0691524", u"角田"},
      {u"北海道栗山町角田十二", Verdict::Match, "0691527", u"角田"},
      {u"北海道栗山町錦1丁目5番地", Verdict::Match, "0691521", u"錦"},
      {u"北海道栗山町錦2丁目", Verdict::Match, "0691520", u"錦"},
      {u"北上市藤沢1245", Verdict::Match, "0240013", u"藤沢"},
      {u"北上市藤沢12", Verdict::Match, "0240014", u"藤沢"},
      {u"西和賀町湯田第3地割", Verdict::Match, "0295504", u"湯田"},
      {u"西和賀町湯田5地割", Verdict::Match, "0295503", u"湯田"},
      {u"洋野町種市第16地割鹿糠1", Verdict::Match, "0287901", u"種市"},
      {u"洋野町種市第30地割", Verdict::Match, "0287903", u"種市"},
  });
}

// 坪毛沢 is one of the listed parts, yet 25 is cut out of it by a quoted exclusion. No row of the
// town area takes the address then, so the reading falls back to the city's code with an empty
// town area.
TEST(PublishedFileTest, NamesInANoteSplitOverRowsDecide) {
  ExpectReadings({
      {u"六戸町犬落瀬字高森1", Verdict::Match, "0330071", u"犬落瀬"},
      {u"六戸町犬落瀬内金矢12", Verdict::Match, "0330071", u"犬落瀬"},
      {u"六戸町犬落瀬坪毛沢25", Verdict::City, "0392300", u"", Reason::ExtraText},
  });
}

// Without a number, every code the name could have is returned as Ambiguous. 30丁目 is different:
// the notes rule out both codes of 大通西, so only the city is left.
TEST(PublishedFileTest, NumbersTheNotesDoNotDecideAreNoMatch) {
  ExpectReadings({
      {u"札幌市中央区大通西", Verdict::Ambiguous, "0600042,0640820", u"大通西", Reason::NeedsNotes},
      {u"北海道栗山町錦", Verdict::Ambiguous, "0691520,0691521", u"錦", Reason::NeedsNotes},
      {u"札幌市中央区大通西30丁目", Verdict::City, "0600000", u"", Reason::NeedsNotes},
      {u"京都市下京区大黒町", Verdict::Ambiguous, "6008043,6008161,6008223", u"大黒町", Reason::NeedsNotes},
  });
}

// Kyoto's towns of one name tell their blocks apart by the streets their notes name: the street
// the address writes, in whatever form, picks the one whose note names it.
TEST(PublishedFileTest, KyotosStreetDescriptionPicksTheTownWhoseNoteNamesIt) {
  // The street may stand before or after the town area, and with or without 通. Street names also
  // contain town names: 木屋町通三条下る東入若松町 must give 若松町, although 木屋町 is a town area too, as the last
  // row shows.
  ExpectReadings({
      {u"京都市下京区烏丸通松原下る大黒町", Verdict::Match, "6008043", u"大黒町"},
      {u"京都府京都市下京区東洞院通七条下ル大黒町１２", Verdict::Match, "6008161", u"大黒町"},
      {u"京都市下京区大黒町 烏丸通万寿寺上ル", Verdict::Match, "6008043", u"大黒町"},
      {u"京都市下京区烏丸松原下がる大黒町", Verdict::Match, "6008043", u"大黒町"},
      {u"京都市中京区木屋町通三条下る東入若松町393", Verdict::Match, "6048011", u"若松町"},
      {u"京都市中京区寺町通り姉小路下ル若松町", Verdict::Match, "6048091", u"若松町"},
      {u"京都市中京区木屋町1", Verdict::Match, "6048002", u"木屋町"},
  });
}

// A street that no note names rules nothing out, so all the codes of the name stay. In the last
// row the street leaves a single code, but the verdict is still Ambiguous because the quoted part
// of its note is undecided.
TEST(PublishedFileTest, KyotosSameNameTownsStayAmbiguousWhereNoNoteNamesTheStreet) {
  ExpectReadings({
      {u"京都市下京区堀川通五条下る大黒町", Verdict::Ambiguous, "6008043,6008161,6008223", u"大黒町",
       Reason::NeedsNotes},
      {u"京都市中京区若松町393", Verdict::Ambiguous, "6048011,6048091", u"若松町", Reason::NeedsNotes},
      {u"京都市中京区三条通寺町東入若松町", Verdict::Ambiguous, "6048011,6048091", u"若松町", Reason::NeedsNotes},
      // The street of a note with a quoted part it does not read: that code, and not for sure.
      {u"京都市下京区東堀川通塩小路下る大黒町", Verdict::Ambiguous, "6008223", u"大黒町", Reason::NeedsNotes},
  });
}

// A catch-all row matches with an empty town area, since its text is no place name. 琴平町 has two of
// them, told apart by number: 142 gives 7660002 and 500 gives 7660001. For a building, 5F picks
// the row of the fifth floor, and an address without a floor gets the row for 地階・階層不明.
TEST(PublishedFileTest, CatchAllsAndBuildingsOfThePublishedFile) {
  ExpectReadings({
      {u"長野県王滝村1234", Verdict::Match, "3970201", u""},
      {u"多賀町一円1", Verdict::Match, "5220337", u"一円"},
      {u"琴平町142番地2", Verdict::Match, "7660002", u""},
      {u"琴平町500", Verdict::Match, "7660001", u""},
      {u"琴平町五條1", Verdict::Match, "7660003", u"五條"},
      {u"千代田区丸の内2-7-2 JPタワー 5F", Verdict::Match, "1007005", u"丸の内ＪＰタワー（５階）"},
      {u"千代田区丸の内ＪＰタワー", Verdict::Match, "1007090", u"丸の内ＪＰタワー（地階・階層不明）"},
      {u"名古屋市中村区名駅ミッドランドスクエア 2階", Verdict::Match, "4506202",
       u"名駅ミッドランドスクエア（高層棟）２階"},
      {u"名古屋市中村区名駅4-7-1", Verdict::Match, "4500002", u"名駅"},
  });
}

}  // namespace
