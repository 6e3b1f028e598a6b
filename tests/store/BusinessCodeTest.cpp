// Business codes in the code search: the national answer first, the business rows for a code
// that no national row has, and everything as before without the business file.
#include <filesystem>

#include "StoreFixture.h"

namespace {

// Checks what FindAddresses returns when a business file lies beside the national one, comparing
// whole answers as ANSI text. The fixture tests write the business file, split a few national
// rows, query the store and then expect no report. The last test uses no fixture: it builds its
// own folder, environment and store around the bundled files.
const std::string kCrLf = "\r\n";

class BusinessCodeTest : public StoreTest {
 protected:
  void SplitWithBusinesses(const std::string& businessBytes) {
    // Written before Split so that the file is already in place when the store is set up and
    // queried.
    WriteBytes(base / "data/JIGYOSYO.CSV", businessBytes);
    Split({{u"4100001", u"静岡県", u"沼津市", u"宮本"},
           {u"4100002", u"静岡県", u"沼津市", u"以下に掲載がない場合"},
           {u"1000005", u"東京都", u"千代田区", u"丸の内（次のビルを除く）"}});
  }
  // 4100001 is also a national code, so its business row must stay hidden; 1008799 appears twice,
  // so its answer is two lines in row order.
  const std::vector<BusinessRow> businesses = {
      {u"4100396", u"富士通　株式会社　沼津工場", u"静岡県", u"沼津市", u"宮本", u"１４０"},
      {u"4100001", u"同じ番号の事業所", u"静岡県", u"沼津市", u"宮本", u"１"},
      {u"1008799", u"日本郵便　株式会社", u"東京都", u"千代田区", u"大手町", u"２丁目３－１"},
      {u"1008799", u"私書箱の事業所", u"東京都", u"千代田区", u"大手町", u"郵便私書箱第１号"},
  };
};

TEST_F(BusinessCodeTest, ACodeOnlyBusinessesHaveAnswersWithTheirRows) {
  SplitWithBusinesses(BusinessFileBytes(businesses));
  // 410039 is the first six digits of 4100396 and still finds nothing: a code matches whole, not
  // by prefix.
  const struct {
    std::string code, expected;
  } cases[] = {
      {"4100396", Ansi(u"静岡県沼津市宮本１４０ 富士通　株式会社　沼津工場")},
      {"1008799", Ansi(u"東京都千代田区大手町２丁目３－１ 日本郵便　株式会社") + kCrLf +
                      Ansi(u"東京都千代田区大手町郵便私書箱第１号 私書箱の事業所")},
      // A national code answers exactly as without businesses, also when a business has it too.
      {"4100001", Ansi(u"静岡県沼津市宮本")},
      {"4100002", Ansi(u"静岡県沼津市（町域不明）")},
      {"1000005", Ansi(u"東京都千代田区丸の内")},
      {"4100397", Ansi(u"該当なし！")},
      {"410039", Ansi(u"該当なし！")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(store->FindAddresses(c.code), c.expected);
  }
  ExpectNoReport();
}

TEST_F(BusinessCodeTest, WithoutAReadableBusinessFileOnlyNationalCodesAnswer) {
  for (const char* kind : {"missing", "folder", "short rows"}) {
    SCOPED_TRACE(kind);
    // Clears what the previous round left, including the directory from "folder", which would
    // block writing a file of that name.
    std::filesystem::remove_all(Utf8Path(base / "data/JIGYOSYO.CSV"));
    if (std::string(kind) == "folder") std::filesystem::create_directory(Utf8Path(base / "data/JIGYOSYO.CSV"));
    // Rows of one, three and no fields; the first carries the code queried below, so accepting it
    // would show.
    if (std::string(kind) == "short rows") WriteBytes(base / "data/JIGYOSYO.CSV", "\"4100396\"\r\n1,2,3\r\n\r\n");
    Split({{u"4100001", u"静岡県", u"沼津市", u"宮本"}});
    EXPECT_EQ(store->FindAddresses("4100001"), Ansi(u"静岡県沼津市宮本"));
    EXPECT_EQ(store->FindAddresses("4100396"), Ansi(u"該当なし！"));
    ExpectNoReport();
  }
}

TEST(BundledBusinessFile, AnswersTheBusinessCodesOfTheBundledFiles) {
  ScratchFolder base;
  std::filesystem::create_directories(Utf8Path(base / "data"));
  std::filesystem::create_directories(Utf8Path(base / "tmp"));
  std::filesystem::copy_file(kBundledNationalFile, Utf8Path(base / "data/KEN_ALL.CSV"));
  std::filesystem::copy_file(kBundledBusinessFile, Utf8Path(base / "data/JIGYOSYO.CSV"));
  // Declared after the folder and before the store, so it is destroyed after the store and before
  // the folder.
  ScopedEnvironment environment;
  environment.Set("TMPDIR", base / "tmp");
  environment.Set("TMP", base / "tmp");
  Recorders recorders;
  SearchProgram store(0, base.Path());
  store.BuildPrefectureFiles();
  EXPECT_EQ(store.FindAddresses("4100396"), Ansi(u"静岡県沼津市宮本１４０ 富士通　株式会社　沼津工場"));
  EXPECT_EQ(store.FindAddresses("1000005"), Ansi(u"東京都千代田区丸の内"));
  EXPECT_TRUE(recorders.boxes.shown.empty());
}

}  // namespace
