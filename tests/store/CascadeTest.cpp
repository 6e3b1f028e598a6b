// ListCities, ListTownAreas and FindPostalCode.
#include "StoreFixture.h"

namespace {

// Drives the three steps from prefecture to city to town area to postal code. ListCities loads a
// prefecture's file into PrefectureRows, and ListTownAreas and FindPostalCode then answer from
// those rows, so the order of calls decides which prefecture they see. SetUp splits two
// prefectures; some tests overwrite or add a prefecture file by hand to reach row shapes that the
// split rows do not have.
class CascadeTest : public StoreTest {
 protected:
  void SetUp() override {
    // City A comes in two runs, rows 1-2 and 5-6, with B between them; B's two rows differ only in
    // their code.
    Split({{u"0000001", u"P", u"A", u"a1"},
           {u"0000002", u"P", u"A", u"a2"},
           {u"0000003", u"P", u"B", u"b1"},
           {u"0000004", u"P", u"B", u"b1"},
           {u"0000005", u"P", u"A", u"a3"},
           {u"0000006", u"P", u"A", u"以下に掲載がない場合"},
           {u"0000007", u"Q", u"X", u"x1"}});
  }
};

TEST_F(CascadeTest, ListCitiesListsEachRunOfACity) {
  EXPECT_EQ(store->ListCities("P"), "A\nB\nA\n");
  EXPECT_EQ(store->PrefectureRows->Count(), 6);
  ExpectNoReport();
}

TEST_F(CascadeTest, ListCitiesSkipsOnlyALeadingEmptyCity) {
  // The empty city in row 1 gives no line, while the one after C gives an empty line.
  WriteBytes(PrefectureFile("E"), "1,,t\r\n2,C,t\r\n3,,t\r\n");
  EXPECT_EQ(store->ListCities("E"), "C\n\n");
  WriteBytes(PrefectureFile("E"), "");
  EXPECT_EQ(store->ListCities("E"), "");
  EXPECT_EQ(store->PrefectureRows->Count(), 0);
}

TEST_F(CascadeTest, ListCitiesOfAMissingFileReportsAndListsWhatWasLoaded) {
  // Loads Q first so that there are known rows for the failed load to leave behind.
  store->ListCities("Q");
  EXPECT_EQ(store->ListCities("NoSuchPrefecture"), "X\n");
  ExpectFatalReport(u"EFOpenError", kOwner);
  EXPECT_EQ(Lines(*store->PrefectureRows), std::vector<std::string>{"0000007,X,x1"});
}

TEST_F(CascadeTest, ListTownAreasListsTheFirstRunOnlyWithDuplicates) {
  store->ListCities("P");
  // a3 is missing because B's rows end A's first run.
  EXPECT_EQ(store->ListTownAreas("A"), "a1\na2\n");
  EXPECT_EQ(store->ListTownAreas("B"), "b1\nb1\n");
  EXPECT_EQ(store->ListTownAreas("Z"), "");
  ExpectNoReport();
}

TEST_F(CascadeTest, FindPostalCodeTakesTheFirstMatchingRowAnywhere) {
  store->ListCities("P");
  // The fourth case asks with 登録 although SetUp's row says 掲載: the split stores the rewritten
  // wording, and the lookup must use it.
  const struct {
    std::string city, townArea, expected;
  } cases[] = {
      {"A", "a1", "0000001"},
      {"A", "a3", "0000005"},  // beyond the city's first run
      {"B", "b1", "0000003"},  // two rows match: the first counts
      {"A", Ansi(u"以下に登録がない場合"), "0000006"},
      {"A", "b1", Ansi(u"該当なし！")},  // city and town area in different rows
      {"Z", "a1", Ansi(u"該当なし！")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.city + "/" + c.townArea);
    EXPECT_EQ(store->FindPostalCode(c.city, c.townArea), c.expected);
  }
}

TEST_F(CascadeTest, QueriesBeforeListCitiesAnswerFromTheLastPrefectureSplit) {
  // SetUp split Q last, so its rows are still loaded.
  EXPECT_EQ(store->ListTownAreas("X"), "x1\n");
  EXPECT_EQ(store->FindPostalCode("X", "x1"), "0000007");
}

TEST_F(CascadeTest, EmptyRowsAnswerNothing) {
  WriteBytes(PrefectureFile("E"), "");
  store->ListCities("E");
  EXPECT_EQ(store->ListTownAreas("A"), "");
  EXPECT_EQ(store->FindPostalCode("A", "a1"), Ansi(u"該当なし！"));
}

TEST_F(CascadeTest, TownAreaWithASpaceIsSplitWhenReadBack) {
  Split({{u"0000001", u"S", u"C", u"A B"}});
  // The file keeps the space, but reading splits on it too: the row becomes 0000001, C, A, B, and
  // the third field is just A.
  EXPECT_EQ(ReadBytes(PrefectureFile("S")), "0000001,C,A B\r\n");
  store->ListCities("S");
  EXPECT_EQ(store->ListTownAreas("C"), "A\n");
}

TEST_F(CascadeTest, ARowWithTooFewFieldsPassesToTheCaller) {
  WriteBytes(PrefectureFile("E"), "1,C,t\r\n2,C\r\n");
  EXPECT_EQ(store->ListCities("E"), "C\n") << "two fields are enough for listing cities";
  EXPECT_THROW(store->ListTownAreas("C"), platform::EStringListError);
  // "none" does not match row 1's t, so the search goes on to the short row 2 and throws there.
  EXPECT_THROW(store->FindPostalCode("C", "none"), platform::EStringListError);
  // The town area is asked for only in a row of the city: a short row of another city passes.
  EXPECT_EQ(store->ListTownAreas("D"), "");
  EXPECT_EQ(store->FindPostalCode("D", "t"), Ansi(u"該当なし！"));
  // An empty line has no second field, so even listing cities throws.
  WriteBytes(PrefectureFile("E"), "1,C,t\r\n\r\n");
  EXPECT_THROW(store->ListCities("E"), platform::EStringListError);
  ExpectNoReport();
}

}  // namespace
