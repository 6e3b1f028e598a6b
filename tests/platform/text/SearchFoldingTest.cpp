// The keyword search's folding: width forms, kana, case, and the kana between two kanji.
#include <gtest/gtest.h>

#include "platform/Utf8.h"
#include "platform/text/SearchFolding.h"

namespace {

using platform::SearchFolded;

TEST(SearchFolding, FoldsWhatAReaderTakesForTheSame) {
  const struct {
    std::u16string text, folded;
  } cases[] = {
      {u"ﾏﾙﾉｳﾁ", u"マルノウチ"},          // half-width katakana
      {u"まるのうち", u"マルノウチ"},     // hiragana
      {u"ｼﾞﾝﾎﾞｳﾁｮｳ", u"ジンボウチョウ"},  // sound marks compose with their kana
      {u"じんぼうちょう", u"ジンボウチョウ"},
      {u"ｳﾞｧｲｵﾘﾝ", u"ヴァイオリン"},
      {u"ﾊﾟﾙｺ", u"パルコ"},
      {u"１００－０００５", u"100-0005"},  // full-width digits; the full-width hyphen-minus
      {u"ＡＢＣ　abc", u"abc abc"},        // full-width letters and space; case
      {u"トヨタ自動車", u"トヨタ自動車"},
      {u"㈱", u"(株)"},  // a compatibility form of code page 932
      {u"ゝゞ", u"ヽヾ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::UnicodeToUtf8(c.text));
    EXPECT_EQ(SearchFolded(c.text), c.folded);
  }
}

TEST(SearchFolding, KanaBetweenTwoKanjiFoldToOneForm) {
  const struct {
    std::u16string text, folded;
  } cases[] = {
      {u"霞ヶ関", u"霞ヶ関"},
      {u"霞が関", u"霞ヶ関"},
      {u"霞ケ関", u"霞ヶ関"},
      {u"霞ヵ関", u"霞ヶ関"},
      {u"霞ガ関", u"霞ヶ関"},
      {u"霞ｹ関", u"霞ヶ関"},
      {u"丸の内", u"丸ノ内"},
      {u"丸ノ内", u"丸ノ内"},
      {u"丸之内", u"丸ノ内"},
      {u"丸ﾉ内", u"丸ノ内"},
      {u"佐々ケ谷", u"佐々ヶ谷"},
      // Not between two kanji: as any kana.
      {u"ケ関", u"ケ関"},
      {u"霞が", u"霞ガ"},
      {u"のうち", u"ノウチ"},
      {u"ヶ丘", u"ヶ丘"},
      {u"なが関", u"ナガ関"},
      {u"之", u"之"},
      {u"丸之", u"丸之"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::UnicodeToUtf8(c.text));
    EXPECT_EQ(SearchFolded(c.text), c.folded);
  }
}

TEST(SearchFolding, EachTextIsFoldedOnItsOwn) {
  std::u16string out = u"霞";
  platform::AppendSearchFolded(u"が関", out);
  EXPECT_EQ(out, u"霞ガ関") << "the kanji before the text does not count";
  std::u16string kana = u"カ";
  platform::AppendSearchFolded(u"ﾞ", kana);
  EXPECT_EQ(kana, u"カ\u3099") << "a mark does not compose with the text before";
}

}  // namespace
