// FindAddresses: the walk over the range list and the rewritten result.
#include <filesystem>

#include "StoreFixture.h"

namespace {

const std::string kCrLf = "\r\n";

class FindAddressesTest : public StoreTest {
 protected:
  void SetUp() override {
    // B's range (0200000..0200009) lies inside A's (0100000..0300000).
    Split({{u"0100000", u"A", u"a", u"low"},
           {u"0200005", u"A", u"a", u"shared"},
           {u"0200005", u"A", u"a", u"shared2"},
           {u"0300000", u"A", u"a", u"high"},
           {u"0200000", u"B", u"b", u"b low"},
           {u"0200005", u"B", u"b", u"以下に掲載がない場合"},
           {u"0200009", u"B", u"b", u"丸の内（次のビルを除く）"},
           {u"0500000", u"C", u"c", u"c1"},
           {u"0500000", u"C", u"c", u"c2"},
           {u"0500000", u"C", u"c", u"c3"}});
  }
  std::string NoHit() const { return Ansi(u"該当なし！"); }
};

TEST_F(FindAddressesTest, AnswersByRangeAndRow) {
  const struct {
    std::string code, expected;
  } cases[] = {
      {"0100000", "Aalow"},   // the lowest code of a range
      {"0300000", "Aahigh"},  // the highest
      {"0200005", "Aashared" + kCrLf + "Aashared2" + kCrLf + Ansi(u"Bb（町域不明）")},
      {"0200009", Ansi(u"Bb丸の内")},
      {"0500000", "Ccc1" + kCrLf + "Ccc2" + kCrLf + "Ccc3"},
      {"0200001", NoHit()},  // inside two ranges, in no row
      {"0000001", NoHit()},  // below every range
      {"9999999", NoHit()},  // above every range
      {"020000", NoHit()},   // not seven digits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(store->FindAddresses(c.code), c.expected);
  }
  ExpectNoReport();
}

TEST_F(FindAddressesTest, LeavesTheLastLoadedPrefectureInPrefectureRows) {
  store->ListCities("C");
  store->FindAddresses("0200005");
  EXPECT_EQ(store->PrefectureRows->Count(), 3);
  EXPECT_EQ((*store->PrefectureRows)[0], "0200000,b,b low");
}

TEST_F(FindAddressesTest, CodeOutsideEveryRangeReadsNoFile) {
  store->ListCities("C");
  // Every prefecture file goes (the folder itself stays where the system keeps a folder in use).
  for (const auto& entry : std::filesystem::directory_iterator(Utf8Path(PrefectureFolder())))
    if (entry.path().extension() == ".dat") std::filesystem::remove(entry.path());
  EXPECT_EQ(store->FindAddresses("0000001"), NoHit());
  ExpectNoReport();
  EXPECT_EQ(store->PrefectureRows->Count(), 3);
}

TEST_F(FindAddressesTest, MissingSecondCandidateIsReportedAfterTheFirstsLines) {
  std::filesystem::remove(PrefectureFile("B"));
  EXPECT_EQ(store->FindAddresses("0200005"), "Aashared" + kCrLf + "Aashared2");
  ExpectFatalReport(u"EFOpenError", kOwner);
  EXPECT_EQ(Lines(*store->PrefectureRows)[0], "0100000,a,low") << "the failed load left A's rows";
}

TEST_F(FindAddressesTest, MissingOnlyCandidateIsReportedAndFindsNothing) {
  std::filesystem::remove(PrefectureFile("C"));
  EXPECT_EQ(store->FindAddresses("0500000"), NoHit());
  ExpectFatalReport(u"EFOpenError", kOwner);
}

TEST_F(FindAddressesTest, RowWithoutACodeStopsTheWalkAndIsReported) {
  WriteBytes(PrefectureFile("B"), "0200005,b,first\r\n\r\n0200005,b,never\r\n");
  EXPECT_EQ(store->FindAddresses("0200005"), "Aashared" + kCrLf + "Aashared2" + kCrLf + "Bbfirst");
  ExpectFatalReport(u"EStringListError", kOwner);
}

using FindAddressesEdgeTest = StoreTest;

TEST_F(FindAddressesEdgeTest, PrefectureInTwoRunsIsSearchedTwice) {
  Split({{u"0000001", u"A", u"a", u"first"}, {u"0000002", u"B", u"b", u"b"}, {u"0000001", u"A", u"a", u"second"}});
  // Both of A's range lines hold the code; each loads the file the second run wrote.
  EXPECT_EQ(store->FindAddresses("0000001"), "Aasecond" + kCrLf + "Aasecond");
}

TEST_F(FindAddressesEdgeTest, EmptyRangeOfAnEmptyNationalFileFindsNothing) {
  SplitBytes("");
  EXPECT_EQ(store->FindAddresses("0000000"), Ansi(u"該当なし！"));
  ExpectNoReport();
}

TEST_F(FindAddressesEdgeTest, RewritesApplyToTheWholeLine) {
  Split({{u"0000001", u"以下に登録がない場合県", u"市", u"町（次のビルを除く）（次のビルを除く）"}});
  EXPECT_EQ(store->FindAddresses("0000001"), Ansi(u"（町域不明）県市町"));
}

}  // namespace
