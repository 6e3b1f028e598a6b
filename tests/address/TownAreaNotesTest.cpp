// The town-area notes: each form read into its name, what is printed and a rule; each rule
// against a few addresses' numbers; the rest notes against their siblings; and the published
// style's split rows and the bundled file read through the store's own reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "address/TownAreaNotes.h"
#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"
#include "platform/text/LineList.h"
#include "platform/text/TownAreaRows.h"
#include "tests/support/NationalFile.h"

namespace address {
namespace {

std::string Trace(std::u16string_view text) { return platform::UnicodeToUtf8(text); }

// The fits are compared as words so that a failed check prints "not allowed" and not a bare
// enumerator value. CannotTell leaves the switch and shares the final return, which also gives the
// function a result on every path.
const char* FitWord(Fit fit) {
  switch (fit) {
    case Fit::Allowed:
      return "allowed";
    case Fit::NotAllowed:
      return "not allowed";
    case Fit::CannotTell:
      break;
  }
  return "cannot tell";
}

// One row's text and its city, with the four things that reading them must yield: the kind of
// catch-all, the name to match, the text to print and the note.
struct ReadCase {
  std::u16string text, city;
  CatchAll catchAll;
  std::u16string name, printed, note;
};

// A note in brackets is split off the name, and it is printed only for a building's floor:
// 大通西（１～１９丁目） prints as 大通西, but 丸の内ＪＰタワー（１２階） prints whole. A catch-all has neither name nor
// printed text, though it may keep a note, as ４２７番地以降 does.
TEST(TownAreaNotesTest, EachFormReadsIntoItsNameNoteAndPrintedText) {
  const std::vector<ReadCase> cases = {
      {u"以下に掲載がない場合", u"千代田区", CatchAll::Unlisted, u"", u"", u""},
      {u"琴平町の次に番地がくる場合", u"仲多度郡琴平町", CatchAll::NumberFollows, u"", u"", u"番地"},
      {u"琴平町の次に４２７番地以降がくる場合", u"仲多度郡琴平町", CatchAll::NumberFollows, u"", u"",
       u"４２７番地以降"},
      {u"王滝村一円", u"木曽郡王滝村", CatchAll::Whole, u"", u"", u""},
      // 多賀町's 大字 一円 and a place that merely ends in 一円 are real town areas.
      {u"一円", u"犬上郡多賀町", CatchAll::None, u"一円", u"一円", u""},
      {u"松風", u"夕張郡栗山町", CatchAll::None, u"松風", u"松風", u""},
      {u"大通西（１～１９丁目）", u"札幌市中央区", CatchAll::None, u"大通西", u"大通西", u"１～１９丁目"},
      {u"丸の内（次のビルを除く）", u"千代田区", CatchAll::None, u"丸の内", u"丸の内", u"次のビルを除く"},
      {u"丸の内ＪＰタワー（１２階）", u"千代田区", CatchAll::None, u"丸の内ＪＰタワー", u"丸の内ＪＰタワー（１２階）",
       u"１２階"},
      {u"丸の内ＪＰタワー（地階・階層不明）", u"千代田区", CatchAll::None, u"丸の内ＪＰタワー",
       u"丸の内ＪＰタワー（地階・階層不明）", u"地階・階層不明"},
      {u"名駅ミッドランドスクエア（高層棟）１階", u"名古屋市中村区", CatchAll::None, u"名駅ミッドランドスクエア",
       u"名駅ミッドランドスクエア（高層棟）１階", u"１階"},
      {u"犬落瀬（内金矢、下久保「１７４を除く」、大曲）", u"上北郡六戸町", CatchAll::None, u"犬落瀬", u"犬落瀬",
       u"内金矢、下久保「１７４を除く」、大曲"},
      {u"種市第１５地割～第２１地割（鹿糠、小路合）", u"九戸郡洋野町", CatchAll::None, u"種市", u"種市",
       u"鹿糠、小路合"},
      {u"杉名畑４４地割", u"和賀郡西和賀町", CatchAll::None, u"杉名畑４４地割", u"杉名畑４４地割", u""},
      {u"湯田（第１地割、", u"和賀郡西和賀町", CatchAll::None, u"湯田", u"湯田", u"第１地割、"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(Trace(c.text));
    // The city is needed to tell a catch-all from a place: 王滝村一円 is the whole of 木曽郡王滝村, while 一円
    // alone in 多賀町 is a name.
    TownArea townArea(c.text, c.city);
    EXPECT_EQ(townArea.CatchAllKind(), c.catchAll);
    EXPECT_EQ(Trace(townArea.Name()), Trace(c.name));
    EXPECT_EQ(Trace(townArea.Printed()), Trace(c.printed));
    EXPECT_EQ(Trace(townArea.Note()), Trace(c.note));
  }
}

// The numbers hold what an address gave, by unit where it wrote one and in unlabeled where it did
// not. A field left out of the braces keeps its default, so {} stands for an address without
// numbers.
struct FitCase {
  std::u16string townArea;
  AddressNumbers numbers;
  Fit fit;
};

void ExpectFits(const std::vector<FitCase>& cases) {
  for (const FitCase& c : cases) {
    // The town area is judged alone and with an empty city. Notes that depend on their siblings,
    // such as その他, are tested through FitsOf further down.
    TownArea townArea(c.townArea, u"");
    SCOPED_TRACE(Trace(c.townArea) + " / rest " + Trace(c.numbers.rest));
    EXPECT_STREQ(FitWord(townArea.FitOf(c.numbers)), FitWord(c.fit));
  }
}

// A number without a unit is taken for the unit the note counts: for １～１９丁目, {5, 1} is 5丁目 and
// allowed, {25} is not. A number labelled with another unit leaves the question open. With 丁目 and
// 番地 both in the note, {1, 5, 3} reads as 1丁目5番地 and is allowed by １丁目１～１３番地, and {20, 3} after a
// labelled 1丁目 puts 20 against 1 to 13 and fails. Both ends of a range belong to it.
TEST(TownAreaNotesTest, RangesAndListsOfNumbersDecideByTheNumberTheyCount) {
  ExpectFits({
      {u"大通西（１～１９丁目）", {.chome = 5}, Fit::Allowed},
      {u"大通西（１～１９丁目）", {.chome = 19}, Fit::Allowed},
      {u"大通西（１～１９丁目）", {.chome = 20}, Fit::NotAllowed},
      {u"大通西（１～１９丁目）", {.unlabeled = {5, 1}}, Fit::Allowed},
      {u"大通西（１～１９丁目）", {.unlabeled = {25}}, Fit::NotAllowed},
      {u"大通西（１～１９丁目）", {.banchi = 5}, Fit::CannotTell},
      {u"大通西（１～１９丁目）", {}, Fit::CannotTell},
      {u"中央（１、２丁目）", {.chome = 1}, Fit::Allowed},
      {u"中央（１、２丁目）", {.chome = 3}, Fit::NotAllowed},
      {u"円山（１・３・５番地）", {.banchi = 3}, Fit::Allowed},
      {u"円山（１・３・５番地）", {.banchi = 4}, Fit::NotAllowed},
      {u"円山（１・３・５番地）", {.unlabeled = {5, 2}}, Fit::Allowed},
      // Three numbers without units may be 丁目-番地-号 as well as 番地-号-room.
      {u"円山（１・３・５番地）", {.unlabeled = {1, 2, 3}}, Fit::CannotTell},
      {u"円山（１・３・５番地）", {.chome = 1, .banchi = 3}, Fit::CannotTell},
      {u"継立（１～５番地、７番地）", {.banchi = 7}, Fit::Allowed},
      {u"継立（１～５番地、７番地）", {.banchi = 6}, Fit::NotAllowed},
      {u"角田（５００番地以上）", {.banchi = 500}, Fit::Allowed},
      {u"角田（５００番地以上）", {.banchi = 99999}, Fit::Allowed},
      {u"角田（５００番地以上）", {.banchi = 499}, Fit::NotAllowed},
      {u"日出（３番地以下）", {.banchi = 1}, Fit::Allowed},
      {u"日出（３番地以下）", {.banchi = 4}, Fit::NotAllowed},
      {u"藤沢（１２４１～１２４８番地）", {.unlabeled = {1248, 3}}, Fit::Allowed},
      {u"藤沢（1241～1248番地）", {.banchi = 1240}, Fit::NotAllowed},
      {u"錦（１丁目１～１３番地）", {.chome = 1, .banchi = 13}, Fit::Allowed},
      {u"錦（１丁目１～１３番地）", {.chome = 1, .banchi = 14}, Fit::NotAllowed},
      {u"錦（１丁目１～１３番地）", {.chome = 2, .banchi = 5}, Fit::NotAllowed},
      {u"錦（１丁目１～１３番地）", {.chome = 1}, Fit::CannotTell},
      {u"錦（１丁目１～１３番地）", {.unlabeled = {1, 5, 3}}, Fit::Allowed},
      {u"錦（１丁目１～１３番地）", {.chome = 1, .unlabeled = {20, 3}}, Fit::NotAllowed},
      {u"湯田（第１地割、第２地割、第５地割～第１２地割、第１７地割～第２６地割）", {.chiwari = 2}, Fit::Allowed},
      {u"湯田（第１地割、第２地割、第５地割～第１２地割、第１７地割～第２６地割）", {.chiwari = 3}, Fit::NotAllowed},
      {u"湯田（第１地割、第２地割、第５地割～第１２地割、第１７地割～第２６地割）", {.chiwari = 26}, Fit::Allowed},
      {u"湯田（第１地割、第２地割、第５地割～第１２地割、第１７地割～第２６地割）",
       {.unlabeled = {16, 40}},
       Fit::NotAllowed},
      {u"湯田（１～５地割）", {.unlabeled = {5}}, Fit::Allowed},
      {u"種市第１５地割～第２１地割", {.chiwari = 21}, Fit::Allowed},
      {u"種市第１５地割～第２１地割", {.chiwari = 22}, Fit::NotAllowed},
      {u"種市第１５地割～第２１地割（鹿糠、小路合）", {.chiwari = 16, .rest = u"第１６地割鹿糠"}, Fit::Allowed},
      {u"種市第１５地割～第２１地割（鹿糠、小路合）", {.chiwari = 16, .rest = u"第１６地割"}, Fit::CannotTell},
      {u"種市第１５地割～第２１地割（鹿糠、小路合）", {.chiwari = 22, .rest = u"第２２地割鹿糠"}, Fit::NotAllowed},
  });
}

// A note of a bare unit asks only which kind of number the address has. An exclusion turns its
// rule round, so 429番地 is refused and 430番地 allowed, but a missing number stays CannotTell on both
// sides: the address might be the excluded one.
TEST(TownAreaNotesTest, KindsExclusionsAndCatchAllNumbers) {
  ExpectFits({
      {u"朝日（丁目）", {.chome = 3}, Fit::Allowed},
      {u"朝日（丁目）", {.banchi = 3}, Fit::NotAllowed},
      {u"朝日（丁目）", {.unlabeled = {3, 4}}, Fit::CannotTell},
      {u"朝日（番地）", {.chome = 3}, Fit::NotAllowed},
      {u"朝日（番地）", {.banchi = 3}, Fit::Allowed},
      {u"朝日（番地）", {}, Fit::CannotTell},
      {u"富士（無番地）", {.banchi = 1}, Fit::NotAllowed},
      {u"富士（無番地）", {}, Fit::CannotTell},
      {u"桜丘（「４２９番地」を除く）", {.banchi = 429}, Fit::NotAllowed},
      {u"桜丘（「４２９番地」を除く）", {.banchi = 430}, Fit::Allowed},
      {u"桜丘（「４２９番地」を除く）", {}, Fit::CannotTell},
      {u"桜丘（１～３丁目を除く）", {.chome = 4}, Fit::Allowed},
      {u"琴平町の次に番地がくる場合", {.unlabeled = {142, 2}}, Fit::Allowed},
      {u"琴平町の次に４２７番地以降がくる場合", {.banchi = 500}, Fit::Allowed},
      {u"琴平町の次に４２７番地以降がくる場合", {.unlabeled = {142, 2}}, Fit::NotAllowed},
      {u"琴平町の次に１～４２６番地がくる場合", {.unlabeled = {142, 2}}, Fit::Allowed},
      {u"松風", {.banchi = 7}, Fit::Allowed},
  });
}

TEST(TownAreaNotesTest, NamedPartsBuildingsAndFloors) {
  // The quoted exclusions belong to the part they follow and not to the whole note. 25 is cut out
  // of 坪毛沢 only, so 字内山２５ is still allowed, while 坪毛沢６３７ is not.
  const std::u16string inuotose =
      u"犬落瀬（内金矢、内山、下久保「１７４を除く」、坪毛沢「２５、６３７、６４１を除く」、大曲）";
  // Floors are stricter than numbers. An address that gives no floor is refused by the row for ３階
  // and allowed by the row for 地階・階層不明, so exactly one of the two takes it. Floor 3 together with
  // basement is a floor below ground and does not fit ３階.
  ExpectFits({
      {inuotose, {.banchi = 12, .rest = u"字内山１２"}, Fit::Allowed},
      {inuotose, {.rest = u"大曲"}, Fit::Allowed},
      {inuotose, {.banchi = 174, .rest = u"字下久保１７４"}, Fit::NotAllowed},
      {inuotose, {.banchi = 175, .rest = u"字下久保１７５"}, Fit::Allowed},
      {inuotose, {.banchi = 637, .rest = u"坪毛沢６３７"}, Fit::NotAllowed},
      {inuotose, {.banchi = 25, .rest = u"字内山２５"}, Fit::Allowed},
      // An unlisted 小字, or none, may belong to any of the town area's codes.
      {inuotose, {.banchi = 3, .rest = u"字石ノ沢３"}, Fit::CannotTell},
      {inuotose, {.banchi = 3, .rest = u"３"}, Fit::CannotTell},
      // Kyoto's street directions, written before the town area.
      {u"大黒町（烏丸通松原下る、烏丸通万寿寺上る）", {.before = u"烏丸通松原下る"}, Fit::Allowed},
      {u"大黒町（烏丸通松原下る、烏丸通万寿寺上る）", {}, Fit::CannotTell},
      // A one-character part is not found inside a street's name.
      {u"大黒町（東、西）", {.before = u"東洞院通七条下る"}, Fit::CannotTell},
      {u"丸の内（次のビルを除く）", {.unlabeled = {2, 7, 2}}, Fit::Allowed},
      {u"丸の内（次のビルを除く）", {.namesBuilding = true}, Fit::NotAllowed},
      {u"丸の内ＪＰタワー（３階）", {.floor = 3}, Fit::Allowed},
      {u"丸の内ＪＰタワー（３階）", {.floor = 4}, Fit::NotAllowed},
      {u"丸の内ＪＰタワー（３階）", {}, Fit::NotAllowed},
      {u"丸の内ＪＰタワー（３階）", {.floor = 3, .basement = true}, Fit::NotAllowed},
      {u"丸の内ＪＰタワー（地階・階層不明）", {.basement = true}, Fit::Allowed},
      {u"丸の内ＪＰタワー（地階・階層不明）", {}, Fit::Allowed},
      {u"丸の内ＪＰタワー（地階・階層不明）", {.floor = 3}, Fit::NotAllowed},
      {u"名駅ミッドランドスクエア（高層棟）１階", {.floor = 1}, Fit::Allowed},
      {u"名駅ミッドランドスクエア（高層棟）１階", {.floor = 2}, Fit::NotAllowed},
  });
}

TEST(TownAreaNotesTest, NotesOfUnknownFormsAreNeverTrusted) {
  // There is a number of every common kind here, so a rule kept from the readable half of a broken
  // note would show up as Allowed or NotAllowed. 中央（１～３丁目）その他 is such a case: its first half alone
  // would allow 1丁目.
  const AddressNumbers everything{.chome = 1, .banchi = 5, .go = 3, .unlabeled = {1, 5, 3}, .rest = u"５－３"};
  for (std::u16string_view text : {
           u"上野（５３５－１）",        // 番地 with a branch number
           u"湯田（第１地割、",          // cut short: its rows were not joined
           u"中央（１～３丁目）その他",  // text after the note
           u"南（１～３丁目、その他）",  // words about numbers among the items
           u"北（地割）",
           // Broken notes, as a damaged or hostile file may hold them.
           u"西（）（）",
           u"西（１～）",
           u"西（～３丁目）",
           u"西（、）",
           u"西（を除く）",
           u"西（「）",
           u"西（」を除く）",
           u"西（１、、２丁目）",
           u"西（第地割）",
           u"西（１～３階）",
           u"西（Ａ「１７４を除く」）を除く",
       }) {
    SCOPED_TRACE(Trace(text));
    TownArea townArea(text, u"");
    // An unread note must answer CannotTell for a full address and for an empty one. Answering
    // NotAllowed would drop a code that may be the right one, and Allowed would pick one without
    // grounds.
    EXPECT_FALSE(townArea.NoteRead());
    EXPECT_EQ(townArea.FitOf(everything), Fit::CannotTell);
    EXPECT_EQ(townArea.FitOf({}), Fit::CannotTell);
  }
}

// A quoted part other than an exclusion narrows its item: what the item does not take, the note
// does not take either; the rest it cannot tell.
TEST(TownAreaNotesTest, AQuotedPartNarrowsItsItem) {
  // The street is named by the note, but the quoted ５－３ limits it in a way that is not decided.
  // Even an address with that street and the numbers 5 and 3 therefore gets CannotTell and not
  // Allowed. For １～５番地「３－２」, 7 is outside the range and refused outright, while 3 is inside it and
  // stays open.
  const std::u16string kStreet = u"大黒町（東堀川通塩小路下る「５－３」）";
  ExpectFits({
      {kStreet, {}, Fit::CannotTell},
      {kStreet, {.unlabeled = {5, 3}, .street = u"東堀川塩小路下"}, Fit::CannotTell},
      {u"西（１～５番地「３－２」）", {.banchi = 7}, Fit::NotAllowed},
      {u"西（１～５番地「３－２」）", {.banchi = 3}, Fit::CannotTell},
  });
  TownArea street(kStreet, u"京都市下京区");
  EXPECT_TRUE(street.NoteRead());
  EXPECT_TRUE(street.ListsOnlyStreets());
  // The street in the numbers is already in key form, without 通 or る, and the note's own text is
  // brought to the same form. NamesStreet answers yes here although the fit is CannotTell; that
  // lets siblings be ruled out by a street whose own note stays undecided.
  EXPECT_TRUE(street.NamesStreet({.street = u"東堀川塩小路下"}));
  EXPECT_FALSE(street.NamesStreet({.street = u"堀川五条下"}));
  EXPECT_FALSE(TownArea(u"西（Ａ「１２）", u"").NoteRead()) << "a quote never closed";
}

TEST(TownAreaNotesTest, AStreetDescriptionIsTheAddresssStreetHoweverWritten) {
  // Either of the two listed streets is enough for the note to allow the address.
  const std::u16string kTwoStreets = u"大黒町（烏丸通松原下る、烏丸通万寿寺上る）";
  ExpectFits({
      {kTwoStreets, {.street = u"烏丸松原下"}, Fit::Allowed},
      {kTwoStreets, {.street = u"烏丸万寿寺上"}, Fit::Allowed},
      // Alone, a street the note does not name may be the same block described otherwise.
      {kTwoStreets, {.street = u"烏丸五条下"}, Fit::CannotTell},
  });
  // One item that is not a street description is enough to make this false, be it ５番地 or the bare
  // 東 and 西. Only a note made up of streets alone can be ruled out because a sibling names the
  // address's street.
  EXPECT_TRUE(TownArea(kTwoStreets, u"").ListsOnlyStreets());
  EXPECT_FALSE(TownArea(u"大黒町（烏丸通松原下る、５番地）", u"").ListsOnlyStreets());
  EXPECT_FALSE(TownArea(u"大黒町（東、西）", u"").ListsOnlyStreets());
}

// The expected fits stand in the order of the siblings, one for each.
struct SiblingCase {
  std::vector<std::u16string> siblings;
  AddressNumbers numbers;
  std::vector<Fit> fits;
};

// A rest note is the complement of its siblings. 1245 is inside １２４１～１２４８番地, so その他 is refused; 5
// is outside, so その他 is allowed. If no sibling takes the address but one cannot tell, the rest
// cannot tell either, as with 字石ノ沢 or an address without numbers. A rest note without siblings
// takes everything, as the single 中央（その他） shows.
TEST(TownAreaNotesTest, TheRestIsWhatNoSiblingTakes) {
  const std::vector<SiblingCase> cases = {
      {{u"藤沢（１２４１～１２４８番地）", u"藤沢（その他）"}, {.banchi = 1245}, {Fit::Allowed, Fit::NotAllowed}},
      {{u"藤沢（１２４１～１２４８番地）", u"藤沢（その他）"}, {.banchi = 5}, {Fit::NotAllowed, Fit::Allowed}},
      {{u"藤沢（１２４１～１２４８番地）", u"藤沢（その他）"}, {}, {Fit::CannotTell, Fit::CannotTell}},
      {{u"円山（１・３・５番地）", u"円山（上記以外）"}, {.banchi = 4}, {Fit::NotAllowed, Fit::Allowed}},
      {{u"犬落瀬（内金矢、内山）", u"犬落瀬（その他）"}, {.rest = u"字内山"}, {Fit::Allowed, Fit::NotAllowed}},
      {{u"犬落瀬（内金矢、内山）", u"犬落瀬（その他）"}, {.rest = u"字石ノ沢"}, {Fit::CannotTell, Fit::CannotTell}},
      {{u"錦（１丁目１～１３番地）", u"錦（その他）", u"錦（２丁目）"},
       {.chome = 1, .banchi = 20},
       {Fit::NotAllowed, Fit::Allowed, Fit::NotAllowed}},
      {{u"中央（その他）"}, {.chome = 1}, {Fit::Allowed}},
      // The street one sibling names: not the siblings that list other streets only.
      {{u"大黒町（烏丸通松原下る）", u"大黒町（東洞院通七条下る）", u"大黒町（５番地）"},
       {.street = u"烏丸松原下"},
       {Fit::Allowed, Fit::NotAllowed, Fit::CannotTell}},
      {{u"大黒町（烏丸通松原下る）", u"大黒町（東洞院通七条下る）"},
       {.street = u"堀川五条下"},
       {Fit::CannotTell, Fit::CannotTell}},
      {{u"種市第１５地割～第２１地割（鹿糠、小路合）", u"種市（その他）"},
       {.chiwari = 22},
       {Fit::NotAllowed, Fit::Allowed}},
      {{u"種市第１５地割～第２１地割（鹿糠、小路合）", u"種市（その他）"},
       {.chiwari = 16},
       {Fit::CannotTell, Fit::CannotTell}},
  };
  for (const SiblingCase& c : cases) {
    std::vector<TownArea> townAreas;
    std::vector<const TownArea*> siblings;
    for (const std::u16string& text : c.siblings) townAreas.emplace_back(text, u"");
    // The pointers are taken in a second loop, once the vector is full. Taken while it still
    // grows, they would dangle as soon as emplace_back moved the elements to a larger buffer.
    for (const TownArea& townArea : townAreas) siblings.push_back(&townArea);
    SCOPED_TRACE(Trace(c.siblings.front()) + " / rest " + Trace(c.numbers.rest));
    std::vector<Fit> fits = FitsOf(siblings, c.numbers);
    // This check has to be an ASSERT: the loop below indexes both vectors by the same i, and a
    // shorter expected list would be read past its end.
    ASSERT_EQ(fits.size(), c.fits.size());
    for (std::size_t i = 0; i < fits.size(); ++i) EXPECT_STREQ(FitWord(fits[i]), FitWord(c.fits[i])) << i;
  }
}

// Each town area of a national file as the reader gets it: its runs of rows, joined, then read.
struct FileTownArea {
  // The city is kept beside the town area because the same name can occur in several cities, and
  // the tests further down choose their siblings by city and name together.
  std::string code;
  std::u16string city;
  TownArea townArea;
};

// This goes from rows to runs to town areas. A note too long for one row is cut over several, and
// each piece alone would be an unread note like 湯田（第１地割、, so the rows of a run are joined before
// TownArea sees the text.
std::vector<FileTownArea> ReadNationalFile(const char* path) {
  platform::LineList rows;
  rows.LoadFromFile(std::filesystem::path(path));
  std::vector<FileTownArea> townAreas;
  platform::LineList fields;
  for (const platform::TownAreaRun& run : platform::TownAreaRuns(rows)) {
    // The first row of a run supplies the city for the whole run; only the town area's text is
    // gathered from all its rows. The fields list is filled anew on each round.
    fields.SetCommaText(rows[run.first], 9);
    std::u16string city = platform::AnsiToUnicode(fields[7]);
    TownArea townArea(platform::AnsiToUnicode(platform::JoinedTownArea(rows, run)), city);
    // The city is moved only here, after the TownArea above was built from it. Moving it earlier
    // would hand the constructor an emptied string.
    townAreas.push_back({run.code, std::move(city), std::move(townArea)});
  }
  return townAreas;
}

TEST(TownAreaNotesTest, ThePublishedStyleJoinsSplitRowsAndReadsEveryNote) {
  platform::LineList rows;
  rows.LoadFromFile(std::filesystem::path(KELMORA_PUBLISHED_STYLE_FILE));
  // Three rows for 犬落瀬 make one town area, which saves two, and two rows for 湯田 save one more. The
  // number of town areas is therefore the row count less 3; a run that was not joined, or one
  // joined too far, would change it.
  std::vector<FileTownArea> townAreas = ReadNationalFile(KELMORA_PUBLISHED_STYLE_FILE);
  // 犬落瀬's note runs over three rows, 湯田's over two.
  EXPECT_EQ(townAreas.size(), static_cast<std::size_t>(rows.Count() - 3));

  // The map points into townAreas, so that vector must not grow or be moved from while the map is
  // in use.
  std::map<std::string, const TownArea*> byCode;
  std::map<CatchAll, int> catchAlls;
  for (const auto& [code, city, townArea] : townAreas) {
    // emplace keeps the first entry of a code, so where several town areas share one code, the
    // look-ups below see the first in file order.
    byCode.emplace(code, &townArea);
    ++catchAlls[townArea.CatchAllKind()];
    EXPECT_TRUE(townArea.NoteRead()) << code;
    if (townArea.CatchAllKind() != CatchAll::None) {
      EXPECT_EQ(townArea.Printed(), u"") << code;
    }
  }
  EXPECT_EQ(catchAlls[CatchAll::Unlisted], 10);
  EXPECT_EQ(catchAlls[CatchAll::NumberFollows], 2);
  EXPECT_EQ(catchAlls[CatchAll::Whole], 1);

  // at() throws when the code is missing, which fails the test at this point; operator[] would add
  // a null pointer and the next line would follow it.
  const TownArea& inuotose = *byCode.at("0330071");
  EXPECT_EQ(inuotose.Printed(), u"犬落瀬");
  EXPECT_EQ(inuotose.FitOf({.rest = u"字大曲"}), Fit::Allowed);  // named on the third row
  // 641 is the last number in the quoted exclusion of 坪毛沢, so this holds only if the quote
  // survived the joining of the rows.
  EXPECT_EQ(inuotose.FitOf({.banchi = 641, .rest = u"字坪毛沢６４１"}), Fit::NotAllowed);
  const TownArea& yuda = *byCode.at("0295503");
  EXPECT_EQ(yuda.FitOf({.chiwari = 20}), Fit::Allowed);  // named on the second row
  // 16 falls in the gap between the listed ranges, which end at 12 and start again at 17, while
  // the 20 above lies in the later one.
  EXPECT_EQ(yuda.FitOf({.chiwari = 16}), Fit::NotAllowed);
  EXPECT_EQ(byCode.at("5220337")->Printed(), u"一円");
  EXPECT_EQ(byCode.at("0287901")->Name(), u"種市");
  EXPECT_EQ(byCode.at("1007038")->Printed(), u"丸の内ＪＰタワー（３８階）");
  EXPECT_TRUE(byCode.at("1000005")->ExceptsBuildings());
  // 大通西's note counts 丁目 and 藤沢's counts 番地, so the same name-then-number address is read by a
  // different unit in each.
  EXPECT_TRUE(byCode.at("0600042")->CountsChome());
  EXPECT_FALSE(byCode.at("0240013")->CountsChome());
}

TEST(TownAreaNotesTest, TheBundledFileReadsEveryNote) {
  std::map<std::string, int> kinds;
  // A note that cannot be read makes its town area undecidable, so each one in the bundled file
  // must be read, and a failure names the code it belongs to.
  for (const auto& [code, city, townArea] : ReadNationalFile(kBundledNationalFile)) {
    EXPECT_TRUE(townArea.NoteRead()) << code;
    if (townArea.IsBuildingFloor()) ++kinds["floor"];
    if (townArea.ExceptsBuildings()) ++kinds["except"];
    if (townArea.CatchAllKind() == CatchAll::Unlisted) ++kinds["unlisted"];
    if (townArea.CatchAllKind() == CatchAll::Whole) ++kinds["whole"];
    if (townArea.CatchAllKind() == CatchAll::NumberFollows) ++kinds["follows"];
  }
  // The counts are tied to the bundled file and have to be revised when its rows change. A kind
  // that never occurs has no entry in the map, and operator[] then supplies the 0 that "whole" is
  // checked against.
  EXPECT_EQ(kinds["except"], 37);
  EXPECT_EQ(kinds["unlisted"], 1934);
  EXPECT_EQ(kinds["whole"], 0);  // its only 一円 is 多賀町's 大字
  EXPECT_EQ(kinds["follows"], 2);
  EXPECT_GT(kinds["floor"], 86 * 2);
}

// An empty list of allowed codes has two meanings, which decided tells apart: with true, every
// sibling refuses the address; with false, at least one cannot tell.
struct DecideCase {
  std::u16string city, name;
  AddressNumbers numbers;
  std::vector<std::string> allowed;  // the codes the numbers allow
  bool decided;                      // those alone, with no sibling that cannot tell
};

// How the reader decides among the town areas of one name: by their fits together.
TEST(TownAreaNotesTest, ThePublishedStyleDecidesAmongSiblings) {
  const std::vector<FileTownArea> townAreas = ReadNationalFile(KELMORA_PUBLISHED_STYLE_FILE);
  // 角田 with 499 falls just below ５００番地以上 and goes to the other code, 0691527. 丸の内 with a named
  // building is decided with no code at all, since its only row excepts buildings. The streets are
  // written as keys of folded text, which is why 七条 appears as 7条 here.
  const std::vector<DecideCase> cases = {
      {u"札幌市中央区", u"大通西", {.chome = 5}, {"0600042"}, true},
      {u"札幌市中央区", u"大通西", {.unlabeled = {25, 3}}, {"0640820"}, true},
      {u"札幌市中央区", u"大通西", {}, {}, false},
      {u"夕張郡栗山町", u"継立", {.banchi = 6}, {"0680359"}, true},
      {u"夕張郡栗山町", u"角田", {.banchi = 499}, {"0691527"}, true},
      {u"夕張郡栗山町", u"朝日", {.unlabeled = {3, 4}}, {}, false},
      {u"北上市", u"藤沢", {.banchi = 1245}, {"0240013"}, true},
      {u"北上市", u"藤沢", {.banchi = 3}, {"0240014"}, true},
      // 坪毛沢 641 is cut out of the listed parts, so it is the rest of 犬落瀬.
      {u"上北郡六戸町", u"犬落瀬", {.banchi = 641, .rest = u"字坪毛沢６４１"}, {"0392371"}, true},
      {u"上北郡六戸町", u"犬落瀬", {.rest = u"字大曲"}, {"0330071"}, true},
      {u"上北郡六戸町", u"犬落瀬", {.banchi = 5, .rest = u"５"}, {}, false},
      {u"和賀郡西和賀町", u"湯田", {.chiwari = 20}, {"0295503"}, true},
      {u"和賀郡西和賀町", u"湯田", {.chiwari = 13}, {"0295504"}, true},
      {u"九戸郡洋野町", u"種市", {.chiwari = 22}, {"0287903"}, true},
      {u"九戸郡洋野町", u"種市", {.chiwari = 16, .rest = u"第１６地割高取"}, {"0287901"}, true},
      {u"千代田区", u"丸の内ＪＰタワー", {.floor = 38}, {"1007038"}, true},
      {u"千代田区", u"丸の内ＪＰタワー", {.basement = true}, {"1007090"}, true},
      {u"千代田区", u"丸の内", {.namesBuilding = true}, {}, true},
      // A street one sibling's note names: none of the others, the one with a quoted part too.
      {u"京都市下京区", u"大黒町", {.street = u"東洞院7条下"}, {"6008161"}, true},
      {u"京都市下京区", u"大黒町", {.street = u"烏丸万寿寺上"}, {"6008043"}, true},
      {u"京都市下京区", u"大黒町", {.street = u"東堀川塩小路下"}, {}, false},
      {u"京都市下京区", u"大黒町", {.street = u"堀川5条下"}, {}, false},
  };
  for (const DecideCase& c : cases) {
    SCOPED_TRACE(Trace(c.city + u" " + c.name));
    std::vector<const FileTownArea*> group;
    std::vector<const TownArea*> siblings;
    for (const FileTownArea& entry : townAreas) {
      // Siblings are the town areas whose city and name both match exactly. The name has its note
      // already split off, so 大通西 finds both of its rows, but 丸の内 does not find 丸の内ＪＰタワー.
      if (entry.city != c.city || entry.townArea.Name() != c.name) continue;
      group.push_back(&entry);
      siblings.push_back(&entry.townArea);
    }
    // The group and the siblings were filled in step, and the fits come back in the siblings'
    // order, so index i means the same town area in all three. That is what lets the loop below
    // turn a fit into its code.
    std::vector<Fit> fits = FitsOf(siblings, c.numbers);
    std::vector<std::string> allowed;
    bool anyCannotTell = false;
    for (std::size_t i = 0; i < fits.size(); ++i) {
      if (fits[i] == Fit::Allowed) allowed.push_back(group[i]->code);
      anyCannotTell = anyCannotTell || fits[i] == Fit::CannotTell;
    }
    EXPECT_EQ(allowed, c.allowed);
    // One CannotTell among the siblings is enough to leave the case undecided, even if another
    // sibling allows the address.
    EXPECT_EQ(!anyCannotTell, c.decided);
  }
}

}  // namespace
}  // namespace address
