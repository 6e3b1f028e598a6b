// Faults found by the fault tests and the fuzz targets, each kept as the case that showed it.
#include "ReliabilityFixture.h"
#include "platform/text/SearchFolding.h"

namespace {

using RegressionTest = ReliabilityTest;

// A matching row cut short after its city used to leave prefecture + city in the result as a
// line of its own before the report: only whole lines may come back.
TEST_F(RegressionTest, FindAddressesRowWithoutTownAreaAddsNoPartLine) {
  Split({{u"0100001", u"A", u"a", u"t"}, {u"0100001", u"A", u"a", u"u"}});
  WriteBytes(PrefectureFile("A"), "0100001,a,t\r\n0100001,b\r\n");
  EXPECT_EQ(store->FindAddresses("0100001"), "Aat");
  EXPECT_EQ(Reports(),
            "EStringListError | リストのインデックスが範囲を超えています (2)。有効な範囲は 0 ～ 1 です。\n"
            "quit requested 1\n");
}

// The fold of ゲ after a kanji kept ケ and its mark, which a second fold read as ケ after a kanji:
// ゲ must fold as ｹ and ﾞ typed one after the other, and folding again must change nothing.
TEST(FoldRegressionTest, VoicedKanaAfterAKanjiFoldsAsItsKanaAndThenItsMark) {
  const std::u16string folded = platform::SearchFolded(u"\u38B4げ");
  EXPECT_EQ(folded, platform::SearchFolded(u"\u38B4ｹﾞ"));
  EXPECT_EQ(platform::SearchFolded(folded), folded);
}

// A sign that NFKC spells as words with spaces (ﷺ) left spaces in a text the index holds without.
TEST(FoldRegressionTest, ASignSpelledWithSpacesLeavesNoSpaceInTheIndex) {
  std::u16string forms;
  platform::AppendIndexedForms(u"a\uFDFAb", u'\n', forms);
  EXPECT_EQ(forms.find(u' '), std::u16string::npos);
}

}  // namespace
