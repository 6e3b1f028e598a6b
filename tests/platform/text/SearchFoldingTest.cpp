// The one reading of text: which texts fold together and which must not, the character before
// as the only context, the forms an index holds, and the prefix property over the bundled data.
#include <gtest/gtest.h>

#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"
#include "platform/text/LineList.h"
#include "platform/text/SearchFolding.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScratchFolder.h"

namespace {

using platform::SearchFolded;

std::string Utf8(std::u16string_view text) { return platform::UnicodeToUtf8(std::u16string(text)); }

std::u16string IndexedForms(std::u16string_view text) {
  std::u16string forms;
  platform::AppendIndexedForms(text, u'\n', forms);
  return forms;
}

struct Pair {
  std::u16string a, b;
};

TEST(SearchFolding, TextsAReaderTakesForTheSameFoldTogether) {
  const Pair cases[] = {
      // Widths, kana and case.
      {u"ﾏﾙﾉｳﾁ", u"マルノウチ"},
      {u"まるのうち", u"マルノウチ"},
      {u"ｼﾞﾝﾎﾞｳﾁｮｳ", u"ジンボウチョウ"},
      {u"じんぼうちょう", u"ジンボウチョウ"},
      {u"シ\u3099ンホ\u3099ウ", u"ジンボウ"},  // a combining mark typed apart
      {u"か゛", u"が"},                        // the spacing mark of code page 932
      {u"ｳﾞｧｲｵﾘﾝ", u"ヴァイオリン"},
      {u"ﾊﾟﾙｺ", u"パルコ"},
      {u"ゝゞ", u"ヽヾ"},
      {u"１００－０００５", u"100-0005"},
      {u"ＡＢＣ　abc", u"abc abc"},
      {u"㈱", u"(株)"},
      // Hyphens, dashes and minus; ー and ｰ after a digit; the wave dashes.
      {u"3-3", u"３－３"},
      {u"3‐3", u"3―3"},
      {u"3−3", u"3–3"},
      {u"3—3", u"3‑3"},
      {u"100ー0001", u"100-0001"},
      {u"３ー３", u"3-3"},
      {u"3ｰ3", u"3-3"},
      {u"1〜3", u"1～3"},
      // Kana that place names write one way or another after a kanji.
      {u"霞ヶ関", u"霞が関"},
      {u"霞ケ関", u"霞が関"},
      {u"霞ヵ関", u"霞が関"},
      {u"霞ガ関", u"霞が関"},
      {u"霞ｹ関", u"霞が関"},
      {u"霞ｶﾞ関", u"霞が関"},
      {u"ヶ丘", u"が丘"},
      {u"丸の内", u"丸ノ内"},
      {u"丸之内", u"丸ノ内"},
      {u"丸ﾉ内", u"丸ノ内"},
      {u"三ツ谷", u"三ッ谷"},
      {u"四つ谷", u"四ッ谷"},
      {u"佐々ケ谷", u"佐々が谷"},
      {u"会社ゲーム", u"会社ｹﾞｰﾑ"},  // ゲ after a kanji as ｹ, then ﾞ
      // Old and variant kanji; compatibility ideographs; variation selectors.
      {u"髙", u"高"},
      {u"﨑", u"崎"},
      {u"邊", u"辺"},
      {u"澤", u"沢"},
      {u"檮", u"梼"},
      {u"穗", u"穂"},
      {u"佛", u"仏"},
      {u"莵", u"菟"},
      {u"\uFA10", u"塚"},
      {u"葛\U000E0100城", u"葛城"},
      {u"\U00020B9F", u"叱"},
  };
  for (const Pair& c : cases) {
    SCOPED_TRACE(Utf8(c.a) + " / " + Utf8(c.b));
    EXPECT_EQ(SearchFolded(c.a), SearchFolded(c.b));
  }
}

TEST(SearchFolding, TextsThatDifferStayApart) {
  const Pair cases[] = {
      // Chinese simplified and traditional pairs, and kanji that Japanese reads apart.
      {u"谷", u"穀"},
      {u"叶", u"葉"},
      {u"后", u"後"},
      {u"干", u"乾"},
      {u"埼", u"崎"},
      {u"娘", u"嬢"},
      {u"鮎", u"鯰"},
      {u"曜", u"耀"},
      {u"一", u"壱"},
      // Kana that differ, voiced or not, small or not.
      {u"カ", u"ガ"},
      {u"ハ", u"パ"},
      {u"ツ", u"ッ"},
      {u"ケ", u"ヶ"},
      {u"ノ", u"之"},
      {u"ヨ", u"ョ"},
      {u"ケーキ", u"ガーキ"},
      // The kana rules need a kanji before, the hyphen rule a digit.
      {u"アケ", u"アガ"},
      {u"アッ", u"アツ"},
      {u"ラーメン", u"ラ-メン"},
      {u"ー1", u"-1"},
      {u"3ーー", u"3--"},
      {u"3~3", u"3-3"},
  };
  for (const Pair& c : cases) {
    SCOPED_TRACE(Utf8(c.a) + " / " + Utf8(c.b));
    EXPECT_NE(SearchFolded(c.a), SearchFolded(c.b));
  }
}

TEST(SearchFolding, ATermOfDigitsAndHyphensStaysOne) {
  EXPECT_EQ(SearchFolded(u"１００ー０００１"), u"100-0001");
  EXPECT_EQ(SearchFolded(u"ＡＢＣ　ａｂｃ"), u"abc abc") << "spaces stay in a query: they split its terms";
}

TEST(SearchFolding, OnlyTheCharacterBeforeCounts) {
  // A text folds as it would inside a longer one that goes on after it.
  const std::u16string words[] = {u"霞ｶﾞ関", u"霞ケ関", u"四ッ谷", u"丸之内", u"100ー0001", u"ﾊﾟﾙｺ"};
  for (const std::u16string& word : words) {
    std::u16string whole = SearchFolded(word);
    for (std::size_t length = 0; length <= word.size(); ++length) {
      SCOPED_TRACE(Utf8(word.substr(0, length)));
      EXPECT_EQ(whole.substr(0, SearchFolded(word.substr(0, length)).size()), SearchFolded(word.substr(0, length)));
    }
  }
  std::u16string out = u"霞";
  platform::AppendSearchFolded(u"ケ", out);
  EXPECT_EQ(out, u"霞" + SearchFolded(u"ケ")) << "what out holds already is not the character before";
}

TEST(SearchFolding, OriginsNameTheUnitEachComesFrom) {
  std::u16string out;
  std::vector<std::uint32_t> origins;
  platform::AppendSearchFolded(u"㈱ｶﾞ\U00020B9F\uFE00ガ", out, &origins);
  EXPECT_EQ(out, u"(株)カ\u3099叱カ\u3099");
  EXPECT_EQ(origins, (std::vector<std::uint32_t>{0, 0, 0, 1, 2, 3, 6, 6}));
}

TEST(SearchFolding, ALoneSurrogateFoldsToTheReplacementCharacter) {
  // The pair of a variation selector folds to nothing; the lone units around it must not meet
  // as a pair, or folding the fold would change it again.
  const std::pair<std::u16string, std::u16string> kFolds[] = {
      {{0xDB40, 0xDB40, 0xDD00, 0xDD00, u'東'}, {0xFFFD, 0xFFFD, u'東'}},
      {{u'a', 0xDC00}, {u'a', 0xFFFD}},
      {{0xD842}, {0xFFFD}},
      {u"\U0001F600", u"\U0001F600"},  // a pair stays one
  };
  for (const auto& [text, folded] : kFolds) {
    EXPECT_EQ(platform::SearchFolded(text), folded) << text.size();
    EXPECT_EQ(platform::SearchFolded(platform::SearchFolded(text)), folded) << text.size();
  }
}

TEST(SearchFolding, FoldsThatOutgrowTheTextKeepEveryUnitAndOrigin) {
  // Each ㈱ gives three units and ｶﾞ after 霞 two: the fold grows well past the text's length.
  std::u16string text, expected = u"前";
  std::vector<std::uint32_t> expectedOrigins = {7};
  for (std::uint32_t i = 0; i < 40; ++i) {
    text += i % 2 ? u"霞ｹﾞ" : u"㈱";
    expected += i % 2 ? u"霞カ\u3099\u3099" : u"(株)";
    std::uint32_t at = static_cast<std::uint32_t>(text.size());
    if (i % 2)
      expectedOrigins.insert(expectedOrigins.end(), {at - 3, at - 2, at - 2, at - 1});
    else
      expectedOrigins.insert(expectedOrigins.end(), {at - 1, at - 1, at - 1});
  }
  std::u16string out = u"前";
  std::vector<std::uint32_t> origins = {7};
  platform::AppendSearchFolded(text, out, &origins);
  EXPECT_EQ(out, expected);
  EXPECT_EQ(origins, expectedOrigins);
}

TEST(SearchFolding, AnIndexHoldsATextWithoutSpacesAndWithoutTheCharacterBefore) {
  const struct {
    std::u16string text, term;
  } finds[] = {
      {u"テレビ放送　株式会社", u"テレビ放送株式会社"},
      {u"テレビ放送 株式会社", u"ビ放送株"},
      {u"霞ケ関", u"霞ヶ関"},
      {u"霞ケ関", u"ケ関"},
      {u"四ッ谷", u"ッ谷"},
      {u"霞が関", u"が関"},
      {u"3丁目３ー３", u"3-3"},
  };
  for (const auto& c : finds) {
    SCOPED_TRACE(Utf8(c.text) + " / " + Utf8(c.term));
    EXPECT_NE(IndexedForms(c.text).find(SearchFolded(c.term)), std::u16string::npos);
  }
  EXPECT_EQ(IndexedForms(u"丸の内　ビル"), SearchFolded(u"丸の内ビル")) << "one form where the rules do not apply";
}

TEST(SearchFolding, CharactersForAReader) {
  EXPECT_EQ(platform::KanjiFolded(U'髙'), U'高');
  EXPECT_EQ(platform::KanjiFolded(U'\uFA10'), U'塚');
  EXPECT_EQ(platform::KanjiFolded(U'高'), U'高');
  EXPECT_EQ(platform::KanjiFolded(U'谷'), U'谷');
  EXPECT_EQ(platform::KanjiFolded(U'ア'), U'ア');
  for (char32_t c : {U'-', U'‐', U'―', U'−', U'－', U'–', U'—'})
    EXPECT_TRUE(platform::IsHyphen(c)) << static_cast<std::uint32_t>(c);
  for (char32_t c : {U'ー', U'ｰ', U'~', U'〜', U'1', U'一'})
    EXPECT_FALSE(platform::IsHyphen(c)) << static_cast<std::uint32_t>(c);
  for (char32_t c : {U'一', U'々', U'\U00020B9F', U'\uFA11'})
    EXPECT_TRUE(platform::IsKanji(c)) << static_cast<std::uint32_t>(c);
  for (char32_t c : {U'ヶ', U'ノ', U'〆', U'1'}) EXPECT_FALSE(platform::IsKanji(c)) << static_cast<std::uint32_t>(c);
}

// The words people type, from the bundled files: town areas, readings and business names, the
// names without their spaces. Every prefix must find what the whole word finds: its fold is a
// prefix of the word's, and the word finds the text it comes from.
TEST(SearchFolding, EveryPrefixOfARealWordFindsWhatTheWordFinds) {
  std::vector<std::u16string> words;
  platform::LineList rows, fields;
  rows.LoadFromFile(Utf8Path(kBundledNationalFile));
  for (int i = 0; i < rows.Count(); ++i) {
    fields.SetCommaText(rows[i], 9);
    if (fields.Count() < 9) continue;
    for (int column : {5, 7, 8}) words.push_back(platform::AnsiToUnicode(fields[column]));
  }
  rows.LoadFromFile(Utf8Path(kBundledBusinessFile));
  for (int i = 0; i < rows.Count(); ++i) {
    fields.SetCommaText(rows[i], 8);
    if (fields.Count() < 8) continue;
    std::u16string name = platform::AnsiToUnicode(fields[2]);
    std::erase_if(name, [](char16_t c) { return c == u' ' || c == u'　'; });
    words.push_back(name);
  }
  ASSERT_GT(words.size(), 300000u);
  std::size_t failures = 0;
  for (const std::u16string& word : words) {
    std::u16string whole = SearchFolded(word);
    bool found = IndexedForms(word).find(whole) != std::u16string::npos;
    for (std::size_t length = 1; found && length < word.size(); ++length) {
      std::u16string prefix = SearchFolded(std::u16string_view(word).substr(0, length));
      found = whole.compare(0, prefix.size(), prefix) == 0;
    }
    if (!found && ++failures <= 10) ADD_FAILURE() << Utf8(word);
  }
  EXPECT_EQ(failures, 0u);
}

}  // namespace
