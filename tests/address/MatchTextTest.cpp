// The folding that the address and the national file's names meet in.
#include "address/MatchText.h"

#include <gtest/gtest.h>

namespace {

using address::FoldedKey;

// Both sides of a pair are folded before the comparison, so the table says which spellings meet
// and not what they fold to. 千九百 becomes 1000 + 900 = 1900, while 四分一1 has to match 4分1 1: a
// numeral that touches a digit stays a number of its own instead of running together into 11.
TEST(MatchTextTest, FoldsTheFormsPeopleWriteAlike) {
  const std::pair<std::u16string, std::u16string> kAlike[] = {
      {u"１２３", u"123"},
      {u"百二十三", u"123"},
      {u"一二三", u"123"},
      {u"二〇三", u"203"},
      {u"十", u"10"},
      {u"千九百", u"1900"},
      {u"九九九九九九九九九九九千", u"99999999999000"},
      {u"北一条西", u"北1条西"},
      {u"霞ヶ関", u"霞が関"},
      {u"霞ケ関", u"霞ヵ関"},
      {u"四ッ谷", u"四つ谷"},
      {u"三ツ谷", u"三っ谷"},
      {u"丸ノ内", u"丸の内"},
      {u"丸之内", u"丸の内"},
      {u"ﾏﾙﾉｳﾁ", u"まるのうち"},
      {u"ｶﾞｰﾃﾞﾝ", u"ガーデン"},
      {u"1ー2", u"1-2"},
      {u"1‐2－3―4", u"1-2-3-4"},
      {u"1−2–3—4", u"1-2-3-4"},
      {u"1〜2～3ｰ4", u"1-2-3-4"},
      {u"東京都　千代田区 丸の内", u"東京都千代田区丸の内"},
      {u"ＡＢＣ", u"abc"},
      {u"四分一1", u"4分1 1"},
      {u"1一", u"1 1"},
  };
  for (const auto& [written, spelt] : kAlike) EXPECT_EQ(FoldedKey(written), FoldedKey(spelt)) << written.size();
}

TEST(MatchTextTest, KeepsApartWhatDiffers) {
  // These pairs guard against folding too much. If 十一 met "11 1", or 1-2 met 12, two different
  // house numbers would become one.
  const std::pair<std::u16string, std::u16string> kApart[] = {
      {u"センター", u"セント-"},  // ー is a long vowel between kana
      {u"一円", u"円"},          {u"十一", u"11 1"}, {u"霞ヶ関", u"霞関"},
      {u"丸の内", u"丸内"},      {u"1-2", u"12"},    {u"ガ", u"カ"},
  };
  for (const auto& [one, other] : kApart) EXPECT_NE(FoldedKey(one), FoldedKey(other)) << FoldedKey(one).size();
}

TEST(MatchTextTest, EachFoldedCharacterPointsBackToItsSource) {
  std::u16string source = u"東京都　丸の内一丁目";
  address::FoldedText folded = address::FoldForMatching(source);
  // The source has ten characters and the folded text nine, because the wide space is dropped. The
  // origins hold one entry more than the text, the last being the source's length, so the end of a
  // match can be mapped back as well.
  ASSERT_EQ(folded.text, u"東京都丸ノ内1丁目");
  ASSERT_EQ(folded.origin.size(), folded.text.size() + 1);
  EXPECT_EQ(folded.origin[3], 4u) << "the space is skipped";
  EXPECT_EQ(folded.origin[6], 7u) << "the numeral";
  EXPECT_EQ(folded.origin.back(), source.size());
}

TEST(MatchTextTest, NumeralsThatOutgrowTheirTextKeepEveryOrigin) {
  // 千 gives four digits: the folded text grows well past the source's length.
  std::u16string source, expected;
  std::vector<std::uint32_t> origins;
  for (std::uint32_t i = 0; i < 30; ++i) {
    auto at = static_cast<std::uint32_t>(source.size());
    source += u"千丁目";
    expected += u"1000丁目";
    // The four digits of 1000 all point at the one 千, then 丁 and 目 at the two characters after it.
    // Thirty rounds turn 90 source characters into 180 folded ones with 181 origins.
    origins.insert(origins.end(), {at, at, at, at, at + 1, at + 2});
  }
  origins.push_back(static_cast<std::uint32_t>(source.size()));
  address::FoldedText folded = address::FoldForMatching(source);
  EXPECT_EQ(folded.text, expected);
  EXPECT_EQ(folded.origin, origins);
}

TEST(MatchTextTest, LeavesOverlongNumeralRunsAsTheyAre) {
  // Eleven nines before 千 are still converted in the table of the first test; forty are left as
  // written, which keeps the value from overflowing.
  std::u16string run(40, u'九');
  run += u"千";
  EXPECT_EQ(FoldedKey(run), run);
}

}  // namespace
