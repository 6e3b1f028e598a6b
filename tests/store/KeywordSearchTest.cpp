// The keyword search: which rows each query hits, over a small fixture and over the bundled
// files; a town area split over several rows as one hit; one hit per code and address; order;
// terms of digits as codes and as street numbers; and the index against a plain scan of its
// entries for queries drawn from the bundled files.
#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "StoreFixture.h"
#include "platform/text/AnsiText.h"
#include "platform/text/SearchFolding.h"

namespace {

constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

struct QueryCase {
  std::u16string query;
  std::vector<std::string> mustHit, mustNotHit;
};

class KeywordSearchTest : public StoreTest {
 protected:
  void SplitWithBusinesses(const std::vector<NationalRow>& national, const std::vector<BusinessRow>& businesses) {
    WriteBytes(base / "data/JIGYOSYO.CSV", BusinessFileBytes(businesses));
    Split(national);
  }
  void SplitTheBundledFiles() {
    std::filesystem::create_directories(Utf8Path(base / "data"));
    std::filesystem::copy_file(kBundledNationalFile, Utf8Path(base / "data/KEN_ALL.CSV"));
    std::filesystem::copy_file(kBundledBusinessFile, Utf8Path(base / "data/JIGYOSYO.CSV"));
    NewStore();
    store->BuildPrefectureFiles();
  }
  KeywordHits Find(std::u16string_view query, std::size_t limit = kAll) {
    return store->FindKeywords(Ansi(query), limit);
  }
  std::vector<std::string> Codes(std::u16string_view query) {
    std::vector<std::string> codes;
    for (const KeywordHit& hit : Find(query).first) codes.push_back(hit.code);
    return codes;
  }
  void ExpectCases(const std::vector<QueryCase>& cases) {
    for (const QueryCase& c : cases) {
      SCOPED_TRACE(platform::UnicodeToUtf8(c.query));
      std::vector<std::string> codes = Codes(c.query);
      for (const std::string& code : c.mustHit)
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << "must hit " << code;
      for (const std::string& code : c.mustNotHit)
        EXPECT_EQ(std::find(codes.begin(), codes.end(), code), codes.end()) << "must not hit " << code;
    }
  }
};

const std::vector<NationalRow> kNational = {
    {u"1000005", u"東京都", u"千代田区", u"丸の内（次のビルを除く）", u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ", u"ﾏﾙﾉｳﾁ(ﾂｷﾞﾉﾋﾞﾙｦﾉｿﾞｸ)"},
    {u"1000013", u"東京都", u"千代田区", u"霞が関", u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ", u"ｶｽﾐｶﾞｾｷ"},
    {u"1010051", u"東京都", u"千代田区", u"神田神保町", u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ", u"ｶﾝﾀﾞｼﾞﾝﾎﾞｳﾁｮｳ"},
    {u"1000000", u"東京都", u"千代田区", u"以下に掲載がない場合", u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ", u"ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ"},
    {u"0140026", u"秋田県", u"大仙市", u"大曲丸ノ内町", u"ｱｷﾀｹﾝ", u"ﾀﾞｲｾﾝｼ", u"ｵｵﾏｶﾞﾘﾏﾙﾉｳﾁﾏﾁ"},
    {u"6048001", u"京都府", u"京都市中京区", u"丸之内町", u"ｷｮｳﾄﾌ", u"ｷｮｳﾄｼﾅｶｷﾞｮｳｸ", u"ﾏﾙﾉｳﾁﾁｮｳ"},
    {u"2420001", u"神奈川県", u"大和市", u"下鶴間ＡＢＣ", u"ｶﾅｶﾞﾜｹﾝ", u"ﾔﾏﾄｼ", u"ｼﾓﾂﾙﾏ"},
    {u"3300071", u"埼玉県", u"さいたま市浦和区", u"上木崎", u"ｻｲﾀﾏｹﾝ", u"ｻｲﾀﾏｼｳﾗﾜｸ", u"ｶﾐｷｻﾞｷ"},
    {u"1000099", u"東京都", u"千代田区", u"丸ノ内ケ岡", u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ", u"ﾏﾙﾉｳﾁｶﾞｵｶ"},
    {u"1000100", u"東京都", u"千代田区", u"有楽町", u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ", u"ﾕｳﾗｸﾁｮｳ"},
};
const std::vector<BusinessRow> kBusinesses = {
    {u"4100396", u"富士通　株式会社　沼津工場", u"静岡県", u"沼津市", u"宮本", u"１４０"},
    {u"4718571", u"トヨタ自動車　株式会社", u"愛知県", u"豊田市", u"トヨタ町", u"１"},
    {u"1008799", u"日本郵便　株式会社", u"東京都", u"千代田区", u"大手町", u"２丁目３－１"},
};

TEST_F(KeywordSearchTest, QueriesHitTheRowsWhoseTextsHoldEveryTerm) {
  SplitWithBusinesses(kNational, kBusinesses);
  ExpectCases({
      // One kanji, words, readings, every width and kana form.
      {u"丸の内", {"1000005", "0140026", "6048001", "1000099"}, {"1000013", "1010051"}},
      {u"丸ノ内", {"1000005", "0140026", "6048001"}, {"1000013"}},
      {u"丸之内", {"1000005", "0140026", "6048001"}, {}},
      {u"まるのうち", {"1000005", "0140026", "6048001"}, {"1000013"}},
      {u"ﾏﾙﾉｳﾁ", {"1000005", "0140026", "6048001"}, {"1000013"}},
      {u"マルノウチ", {"1000005", "0140026", "6048001"}, {}},
      {u"霞が関", {"1000013"}, {"1000005"}},
      {u"霞ヶ関", {"1000013"}, {}},
      {u"霞ケ関", {"1000013"}, {}},
      {u"かすみがせき", {"1000013"}, {}},
      {u"じんぼうちょう", {"1010051"}, {"1000013"}},
      {u"ｼﾞﾝﾎﾞｳ", {"1010051"}, {}},
      {u"神", {"1010051", "2420001"}, {"1000005"}},
      {u"abc", {"2420001"}, {}},
      {u"ＡＢＣ", {"2420001"}, {}},
      {u"さいたま", {"3300071"}, {}},
      // The address as the code search shows it: the rewrites apply, the note on buildings is gone.
      {u"町域不明", {"1000000"}, {}},
      {u"以下に掲載", {}, {"1000000"}},
      {u"ビルを除く", {}, {"1000005"}},
      // Several terms, each somewhere in the row's texts; spaces of either width.
      {u"東京 丸の内", {"1000005", "1000099"}, {"0140026", "6048001"}},
      {u"京都　丸の内", {"6048001", "1000005"}, {"0140026"}},
      {u"ちよだく まるのうち", {"1000005"}, {"0140026", "1000013"}},
      {u"千代田区丸の内", {"1000005"}, {"0140026"}},
      {u"丸の内 秋田 京都", {}, {"1000005", "0140026", "6048001"}},
      // Codes by their first digits, with or without a hyphen, alone or with words.
      {u"100-00", {"1000005", "1000013", "1000000", "1000099"}, {"1000100", "1010051", "1008799"}},
      {u"1000005", {"1000005"}, {"1000013"}},
      {u"１００", {"1000005", "1000100", "1008799"}, {"1010051"}},
      {u"100 丸の内", {"1000005", "1000099"}, {"0140026"}},
      {u"10000051", {}, {"1000005"}},
      // Businesses: their address with the street part, and their name.
      {u"富士通", {"4100396"}, {}},
      {u"沼津 富士通", {"4100396"}, {}},
      {u"宮本１４０", {"4100396"}, {}},
      {u"トヨタ自動車", {"4718571"}, {}},
      {u"とよた", {"4718571"}, {}},
      {u"千代田区 郵便", {"1008799"}, {"1000005"}},
      // Nothing.
      {u"", {}, {"1000005", "4100396"}},
      {u"　 ", {}, {"1000005", "4100396"}},
      {u"存在しない", {}, {"1000005"}},
  });
  ExpectNoReport();
}

// As a word is typed, a character at a time, its hits never go: every prefix hits what the word
// hits. Names hit with or without their spaces; every hyphen people type is a hyphen.
TEST_F(KeywordSearchTest, EveryPrefixOfATypedWordHitsWhatTheWordHits) {
  std::vector<NationalRow> national = kNational;
  national.push_back({u"1000001", u"東京都", u"千代田区", u"千代田", u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ", u"ﾁﾖﾀﾞ"});
  national.push_back({u"1600011", u"東京都", u"新宿区", u"四ッ谷", u"ﾄｳｷｮｳﾄ", u"ｼﾝｼﾞｭｸｸ", u"ﾖﾂﾔ"});
  std::vector<BusinessRow> businesses = kBusinesses;
  businesses.push_back({u"1058001", u"テレビ放送　株式会社", u"東京都", u"港区", u"六本木", u"３丁目３－３"});
  businesses.push_back({u"3840093", u"小諸ガス　株式会社", u"長野県", u"小諸市", u"相生町", u"３丁目３ー３"});
  SplitWithBusinesses(national, businesses);
  const QueryCase words[] = {
      {u"霞が関", {"1000013"}, {}},
      {u"霞ヶ関", {"1000013"}, {}},
      {u"かすみがせき", {"1000013"}, {}},
      {u"ｶｽﾐｶﾞｾｷ", {"1000013"}, {}},
      {u"丸ノ内", {"1000005", "0140026", "6048001"}, {}},
      {u"四つ谷", {"1600011"}, {}},
      {u"テレビ放送株式会社", {"1058001"}, {}},
      {u"100ー0001", {"1000001"}, {}},
      {u"丁目3ー3", {"1058001", "3840093"}, {}},
  };
  for (const QueryCase& word : words) {
    for (std::size_t length = 1; length <= word.query.size(); ++length)
      ExpectCases({{word.query.substr(0, length), word.mustHit, {}}});
  }
  ExpectCases({
      {u"霞が", {"1000013"}, {"1000005", "1000099"}},
      {u"霞ケ", {"1000013"}, {"1000005"}},
      {u"丸ノ内ケ岡", {"1000099"}, {"1000005"}},
      {u"丸の内が岡", {"1000099"}, {"1000005"}},
      {u"四ツ谷", {"1600011"}, {}},
      {u"ッ谷", {"1600011"}, {}},
      {u"テレビ放送 株式会社", {"1058001"}, {"3840093"}},
      {u"テレビ放送　株式会社", {"1058001"}, {"3840093"}},
      {u"ﾃﾚﾋﾞ放送", {"1058001"}, {}},
      {u"１００ー０００１", {"1000001"}, {"1000013", "1000005"}},
      {u"100‐0001", {"1000001"}, {"1000013"}},
      {u"100―0001", {"1000001"}, {"1000013"}},
      {u"100−0001", {"1000001"}, {"1000013"}},
      {u"3丁目3-3", {"1058001", "3840093"}, {"1008799"}},
      {u"3丁目3ー3", {"1058001", "3840093"}, {"1008799"}},
      {u"3丁目3ー4", {}, {"1058001", "3840093"}},
      {u"小諸 丁目３－３", {"3840093"}, {"1058001"}},
  });
  ExpectNoReport();
}

TEST_F(KeywordSearchTest, HitsComeInCodeOrderNationalFirstWithTheirTexts) {
  SplitWithBusinesses(kNational, kBusinesses);
  KeywordHits hits = Find(u"千代田");
  std::vector<std::string> codes;
  for (const KeywordHit& hit : hits.first) codes.push_back(hit.code);
  EXPECT_EQ(codes,
            (std::vector<std::string>{"1000000", "1000005", "1000013", "1000099", "1000100", "1010051", "1008799"}));
  EXPECT_EQ(hits.total, 7u);
  EXPECT_EQ(hits.first[0].text, Ansi(u"東京都千代田区（町域不明）"));
  EXPECT_EQ(hits.first[1].text, Ansi(u"東京都千代田区丸の内"));
  EXPECT_EQ(hits.first[6].text, Ansi(u"東京都千代田区大手町２丁目３－１ 日本郵便　株式会社"));

  KeywordHits firstTwo = Find(u"千代田", 2);
  EXPECT_EQ(firstTwo.total, 7u) << "the count is of every hit";
  ASSERT_EQ(firstTwo.first.size(), 2u);
  EXPECT_EQ(firstTwo.first[1].code, "1000005");
}

TEST_F(KeywordSearchTest, ATownAreaSplitOverRowsIsOneHitWithTheWholeTownArea) {
  SplitWithBusinesses(
      {
          {u"0600001", u"北海道", u"札幌市中央区", u"北一条西（１～１９丁目）", u"ﾎｯｶｲﾄﾞｳ", u"ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ",
           u"ｷﾀ1ｼﾞｮｳﾆｼ(1-19ﾁｮｳﾒ)"},
          {u"9071801", u"沖縄県", u"八重山郡与那国町", u"与那国（その他、字与那国、字東崎、", u"ｵｷﾅﾜｹﾝ",
           u"ﾔｴﾔﾏｸﾞﾝﾖﾅｸﾞﾆﾁｮｳ", u"ﾖﾅｸﾞﾆ(ｿﾉﾀ､ｱｻﾞﾖﾅｸﾞﾆ､"},
          {u"9071801", u"沖縄県", u"八重山郡与那国町", u"字比川、字祖納）", u"ｵｷﾅﾜｹﾝ", u"ﾔｴﾔﾏｸﾞﾝﾖﾅｸﾞﾆﾁｮｳ",
           u"ｱｻﾞﾋｶﾜ､ｱｻﾞｿﾅｲ)"},
          {u"9071801", u"沖縄県", u"八重山郡与那国町", u"与那国（その他）", u"ｵｷﾅﾜｹﾝ", u"ﾔｴﾔﾏｸﾞﾝﾖﾅｸﾞﾆﾁｮｳ",
           u"ﾖﾅｸﾞﾆ(ｿﾉﾀ)"},
          // An opening bracket that no row of the same code closes takes the rows of its code only.
          {u"9071802", u"沖縄県", u"八重山郡与那国町", u"祖納（一", u"ｵｷﾅﾜｹﾝ", u"ﾔｴﾔﾏｸﾞﾝﾖﾅｸﾞﾆﾁｮｳ", u"ｿﾅｲ(1"},
          {u"9071803", u"沖縄県", u"八重山郡与那国町", u"比川）", u"ｵｷﾅﾜｹﾝ", u"ﾔｴﾔﾏｸﾞﾝﾖﾅｸﾞﾆﾁｮｳ", u"ﾋｶﾜ)"},
      },
      {});
  KeywordHits hits = Find(u"与那国");
  std::vector<std::string> texts;
  for (const KeywordHit& hit : hits.first)
    texts.push_back(hit.code + " " + platform::UnicodeToUtf8(platform::AnsiToUnicode(hit.text)));
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "9071801 沖縄県八重山郡与那国町与那国（その他、字与那国、字東崎、字比川、字祖納）",
                       "9071801 沖縄県八重山郡与那国町与那国（その他）",
                       "9071802 沖縄県八重山郡与那国町祖納（一",
                       "9071803 沖縄県八重山郡与那国町比川）",
                   }));
  // A term across the rows' boundary, and the reading of the whole town area.
  EXPECT_EQ(Codes(u"字東崎、字比川"), std::vector<std::string>{"9071801"});
  EXPECT_EQ(Codes(u"あざとうざき あざひかわ"), std::vector<std::string>{}) << "the fixture's reading has no 東崎";
  EXPECT_EQ(Codes(u"ｱｻﾞﾖﾅｸﾞﾆ､ｱｻﾞﾋｶﾜ"), std::vector<std::string>{"9071801"});
  // The code search still answers row by row.
  EXPECT_EQ(
      store->FindAddresses("9071801"),
      Ansi(u"沖縄県八重山郡与那国町与那国（その他、字与那国、字東崎、\r\n沖縄県八重山郡与那国町字比川、字祖納）\r\n"
           u"沖縄県八重山郡与那国町与那国（その他）"));
}

TEST_F(KeywordSearchTest, OneHitPerCodeAndAddressText) {
  SplitWithBusinesses(
      {
          {u"1000005", u"東京都", u"千代田区", u"丸の内", u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ", u"ﾏﾙﾉｳﾁ"},
          {u"1000005", u"東京都", u"千代田区", u"丸の内", u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ", u"ﾏﾙﾉﾅｲ"},
          {u"1000005", u"東京都", u"千代田区", u"丸の内（次のビルを除く）", u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ", u"ﾏﾙﾉｳﾁ"},
      },
      {
          {u"1000005", u"丸の内の会社", u"東京都", u"千代田区", u"丸の内", u"１"},
          {u"1000005", u"丸の内の会社", u"東京都", u"千代田区", u"丸の内", u"１"},
      });
  KeywordHits hits = Find(u"丸の内");
  EXPECT_EQ(hits.total, 2u);
  ASSERT_EQ(hits.first.size(), 2u);
  EXPECT_EQ(hits.first[0].text, Ansi(u"東京都千代田区丸の内"));
  EXPECT_EQ(hits.first[1].text, Ansi(u"東京都千代田区丸の内１ 丸の内の会社"));
  EXPECT_EQ(Codes(u"まるのない"), std::vector<std::string>{"1000005"}) << "the second row's reading still hits";
}

TEST_F(KeywordSearchTest, WithoutTheBusinessFileOnlyNationalRowsHit) {
  Split(kNational);
  EXPECT_EQ(Codes(u"富士通"), std::vector<std::string>{});
  EXPECT_EQ(Codes(u"霞が関"), std::vector<std::string>{"1000013"});
  ExpectNoReport();
}

TEST_F(KeywordSearchTest, TheBundledFilesAnswerWhatPeopleType) {
  SplitTheBundledFiles();
  store->PrepareKeywordSearch();
  ExpectCases({
      {u"丸の内", {"1000005", "1006201", "0140026"}, {"1000013", "1010051"}},
      {u"まるのうち", {"1000005", "0140026"}, {"1000013"}},
      {u"ﾏﾙﾉｳﾁ", {"1000005"}, {"1000013"}},
      {u"丸ノ内", {"1000005"}, {"1000013"}},
      {u"霞ヶ関", {"1000013", "1006001"}, {"1000005"}},
      {u"じんぼうちょう", {"1010051"}, {"1000005"}},
      {u"千代田区 大手町", {"1000004"}, {"1000005"}},
      {u"トヨタ自動車", {"1128701"}, {"1000005"}},
      {u"富士通 沼津", {"4100396"}, {"1000005"}},
      {u"100-00", {"1000005", "1000013"}, {"1006201", "4100396"}},
      {u"4100396", {"4100396"}, {"1000005"}},
      {u"北海道 札幌", {"0600001"}, {"1000005"}},
      {u"霞が", {"1000013", "1006001"}, {"1000005"}},
      {u"100ー0013", {"1000013"}, {"1000005"}},
      {u"北海道テレビ放送株式会社", {"0608406"}, {"0608705"}},
      {u"上目内沢", {"0360538"}, {"0360539"}},
      {u"外ケ浜 三厩釜野沢", {"0301724"}, {}},
  });
  KeywordHits hits = Find(u"4100396");
  ASSERT_EQ(hits.first.size(), 1u);
  EXPECT_EQ(hits.first[0].text, Ansi(u"静岡県沼津市宮本１４０ 富士通　株式会社　沼津工場"));
  ExpectNoReport();
}

TEST_F(KeywordSearchTest, ATermOfDigitsFindsCodesFirstThenTheSameDigitsInTexts) {
  std::vector<NationalRow> national = kNational;
  national.push_back({u"3840025", u"長野県", u"小諸市", u"相生町", u"ﾅｶﾞﾉｹﾝ", u"ｺﾓﾛｼ", u"ｱｲｵｲﾁｮｳ"});
  national.push_back(
      {u"0600042", u"北海道", u"札幌市中央区", u"大通西（１－１９丁目）", u"ﾎｯｶｲﾄﾞｳ", u"ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ", u"ｵｵﾄﾞｵﾘﾆｼ"});
  std::vector<BusinessRow> businesses = kBusinesses;
  businesses.push_back({u"3848585", u"小諸精機　株式会社", u"長野県", u"小諸市", u"相生町", u"３－３－３"});
  businesses.push_back({u"0608610", u"札幌物産　株式会社", u"北海道", u"札幌市中央区", u"北三条西", u"１００"});
  SplitWithBusinesses(national, businesses);

  EXPECT_EQ(Codes(u"小諸 3-3"), std::vector<std::string>{"3848585"}) << "the street part";
  EXPECT_EQ(Codes(u"小諸　３－３"), std::vector<std::string>{"3848585"});
  EXPECT_EQ(Codes(u"3-3"), (std::vector<std::string>{"3300071", "3848585"})) << "33 by its code, then 3-3 by its text";
  EXPECT_EQ(Codes(u"33"), std::vector<std::string>{"3300071"}) << "3-3-3 does not hold 33";
  EXPECT_EQ(Codes(u"1-19"), std::vector<std::string>{"0600042"}) << "the town area";
  // Codes in code order, national first, then the texts' hits in code order.
  EXPECT_EQ(Codes(u"100"),
            (std::vector<std::string>{"1000000", "1000005", "1000013", "1000099", "1000100", "1008799", "0608610"}));
  KeywordHits firstSix = Find(u"100", 6);
  EXPECT_EQ(firstSix.total, 7u);
  ASSERT_EQ(firstSix.first.size(), 6u);
  EXPECT_EQ(firstSix.first[5].code, "1008799");
  KeywordHits none = Find(u"100", 0);
  EXPECT_EQ(none.total, 7u);
  EXPECT_TRUE(none.first.empty());
  // Two terms of digits: each by its code or by the texts.
  EXPECT_EQ(Codes(u"38 3-3"), std::vector<std::string>{"3848585"});
  EXPECT_EQ(Codes(u"06 100"), std::vector<std::string>{"0608610"});
  EXPECT_EQ(Codes(u"3-3 100"), std::vector<std::string>{});
  ExpectNoReport();
}

TEST_F(KeywordSearchTest, TermsMayBeInDifferentTextsOfAHitButNoTermSpansTwo) {
  SplitWithBusinesses(kNational, kBusinesses);
  ExpectCases({
      {u"丸の内 ﾏﾙﾉｳﾁ", {"1000005"}, {"1000013"}},  // the address and the reading
      {u"富士通 宮本", {"4100396"}, {}},            // the name and the address
      {u"ﾏﾙﾉｳﾁ 沼津", {}, {"1000005", "4100396"}},  // two hits' texts
      {u"丸の内ﾄｳｷｮｳ", {}, {"1000005"}},            // the address's end and the reading's start
      {u"工場静岡", {}, {"4100396"}},               // the name's end and the address's start
      {u"丸", {"1000005", "0140026", "6048001", "1000099"}, {"1000013"}},
  });
  ExpectNoReport();
}

// The hits of a query by a plain scan of the index's entries: every term in the folded texts, a
// term of digits also as the start of the code; those found by a code first.
std::vector<KeywordHit> ScanHits(const KeywordIndex& index, std::string_view query) {
  std::u16string folded = platform::SearchFolded(platform::AnsiToUnicode(query));
  std::vector<std::u16string> terms;
  for (std::size_t start = 0; start <= folded.size();) {
    std::size_t end = std::min(folded.find(u' ', start), folded.size());
    if (end > start) terms.push_back(folded.substr(start, end - start));
    start = end + 1;
  }
  std::vector<KeywordHit> byCode, byText;
  if (terms.empty()) return byCode;
  for (std::size_t entry = 0; entry < index.EntryCount(); ++entry) {
    bool all = true, foundByCode = false;
    for (const std::u16string& term : terms) {
      bool code = false;
      if (term.find_first_not_of(u"0123456789-") == std::u16string::npos) {
        std::string digits;
        for (char16_t c : term)
          if (c != u'-') digits += static_cast<char>(c);
        code = index.Hit(entry).code.starts_with(digits);
      }
      foundByCode = foundByCode || code;
      all = all && (code || index.Folded(entry).find(term) != std::u16string_view::npos);
    }
    if (all) (foundByCode ? byCode : byText).push_back(index.Hit(entry));
  }
  byCode.insert(byCode.end(), byText.begin(), byText.end());
  return byCode;
}

// Queries from the entries' own texts: pieces of one to six characters, pieces of two texts of
// one entry, the start of a code, a code's digits with a hyphen.
std::vector<std::string> QueriesFromTheEntries(const KeywordIndex& index, std::size_t count) {
  std::vector<std::u16string> queries;
  const std::size_t step = index.EntryCount() / count;
  for (std::size_t entry = 0; entry < index.EntryCount(); entry += step) {
    std::u16string_view texts = index.Folded(entry);
    std::size_t separator = std::min(texts.find(u'\n'), texts.size());
    std::u16string_view first = texts.substr(0, separator),
                        second = texts.substr(std::min(separator + 1, texts.size()));
    std::size_t length = 1 + entry / step % 6;
    if (first.size() >= length) {
      std::size_t at = entry % (first.size() - length + 1);
      queries.emplace_back(first.substr(at, length));
      if (!second.empty())
        queries.push_back(std::u16string(first.substr(at, length)) + u" " + std::u16string(second.substr(0, 2)));
    }
    std::string code = index.Hit(entry).code;
    queries.push_back(entry / step % 2
                          ? std::u16string(code.begin(), code.begin() + 3)
                          : std::u16string(code.begin(), code.begin() + 3) + u"-" + static_cast<char16_t>(code[3]));
  }
  std::vector<std::string> ansi;
  for (const std::u16string& query : queries) {
    std::string text = platform::UnicodeToAnsi(query);
    if (platform::AnsiToUnicode(text) == query) ansi.push_back(text);
  }
  return ansi;
}

TEST_F(KeywordSearchTest, TheIndexFindsWhatAScanOfItsEntriesFinds) {
  SplitTheBundledFiles();
  KeywordIndex index(*store->NationalRows, store->Businesses.Rows());
  // Compares every hit and the first 200; returns the number of hits.
  auto expectSameHits = [&](const std::string& query) -> std::size_t {
    SCOPED_TRACE(platform::UnicodeToUtf8(platform::AnsiToUnicode(query)));
    std::vector<KeywordHit> scanned = ScanHits(index, query);
    KeywordHits all = index.Find(query, kAll), shown = index.Find(query, 200);
    EXPECT_EQ(all.total, scanned.size());
    EXPECT_EQ(shown.total, scanned.size());
    EXPECT_EQ(all.first.size(), scanned.size());
    EXPECT_EQ(shown.first.size(), std::min<std::size_t>(scanned.size(), 200));
    for (std::size_t i = 0; i < std::min(all.first.size(), scanned.size()); ++i) {
      bool same = all.first[i].code == scanned[i].code && all.first[i].text == scanned[i].text &&
                  (i >= shown.first.size() || shown.first[i].code == scanned[i].code);
      if (!same) {
        ADD_FAILURE() << "hit " << i << ": " << all.first[i].code << ", scanned " << scanned[i].code;
        break;
      }
    }
    return scanned.size();
  };
  std::vector<std::string> queries = QueriesFromTheEntries(index, 120);
  ASSERT_GT(queries.size(), 250u);
  for (const std::string& query : queries) expectSameHits(query);

  // Every character in the longest lists: one, two and three of them, and a longer word.
  for (std::u16string_view query : {u"ウ", u"ショウ", u"チョウ", u"トウキョウ", u"ウ ョ シ", u"1"})
    EXPECT_GT(expectSameHits(Ansi(query)), 1000u);
  // Pairs and triples that never occur, of characters that do; a term spread over two texts.
  for (std::u16string_view query :
       {u"ウウウウ", u"ョョ", u"丸ョ", u"ョ丁", u"目ョ", u"ンョ", u"京都トウキョウト", u"町 ヵヵヵ"})
    EXPECT_EQ(expectSameHits(Ansi(query)), 0u);
  // A single character in few entries, and one in none.
  for (std::u16string_view query : {u"霞", u"鬮"}) EXPECT_LT(expectSameHits(Ansi(query)), 1000u);
}

}  // namespace
