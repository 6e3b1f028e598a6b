// Construction, the prefecture split and destruction.
#include <filesystem>

#include "StoreFixture.h"
#include "platform/FileSystem.h"

namespace {

using SplitTest = StoreTest;

TEST_F(SplitTest, WritesOneFilePerPrefectureRunWithRangesAndListText) {
  Split({{u"0600002", u"A", u"c1", u"t1"},
         {u"0600001", u"A", u"c1", u"t2"},
         {u"0700001", u"B", u"c2", u"t3"},
         {u"0700002", u"B", u"c3", u"t4"}});
  ExpectNoReport();
  EXPECT_EQ(listText, "A\nB\n");
  EXPECT_EQ(ReadBytes(PrefectureFile("A")), "0600002,c1,t1\r\n0600001,c1,t2\r\n");
  EXPECT_EQ(ReadBytes(PrefectureFile("B")), "0700001,c2,t3\r\n0700002,c3,t4\r\n");
  EXPECT_EQ(Lines(*store->PrefectureRanges), (std::vector<std::string>{"0600001,0600002,A", "0700001,0700002,B"}));
  EXPECT_EQ(Lines(*store->PrefectureRows), (std::vector<std::string>{"0700001,c2,t3", "0700002,c3,t4"}));
  EXPECT_EQ(store->NationalRows->Count(), 4);
}

TEST_F(SplitTest, RangeCoversExactlyTheRowsOfItsOwnPrefecture) {
  Split({{u"0500000", u"A", u"c", u"middle"},
         {u"0900000", u"A", u"c", u"highest"},
         {u"0100000", u"A", u"c", u"lowest"},
         {u"0000001", u"B", u"c", u"first of B"},
         {u"0000009", u"B", u"c", u"second of B"}});
  EXPECT_EQ(Lines(*store->PrefectureRanges), (std::vector<std::string>{"0100000,0900000,A", "0000001,0000009,B"}));
}

TEST_F(SplitTest, SecondRunOfAPrefectureReplacesItsFile) {
  Split({{u"0000001", u"A", u"c", u"first run"},
         {u"0000002", u"B", u"c", u"b"},
         {u"0000003", u"A", u"c", u"second run"}});
  EXPECT_EQ(listText, "A\nB\nA\n");
  EXPECT_EQ(ReadBytes(PrefectureFile("A")), "0000003,c,second run\r\n");
  EXPECT_EQ(Lines(*store->PrefectureRanges),
            (std::vector<std::string>{"0000001,0000001,A", "0000002,0000002,B", "0000003,0000003,A"}));
}

TEST_F(SplitTest, EmptyNationalFileWritesTheNamelessFile) {
  SplitBytes("");
  ExpectNoReport();
  EXPECT_EQ(listText, "");
  EXPECT_EQ(ReadBytes(PrefectureFile("")), "");
  EXPECT_EQ(Lines(*store->PrefectureRanges), std::vector<std::string>{",,"});
}

TEST_F(SplitTest, MissingNationalFileIsReportedAndSplitsAsEmpty) {
  std::filesystem::create_directories(base / "data");
  NewStore();
  ExpectFatalReport(u"EFOpenError", platform::kNoWindow);
  std::u16string path = platform::PathText(Utf8Path(base.Path()) / "data" / "KEN_ALL.CSV");
  EXPECT_EQ(recorders.boxes.shown[0].text, u"ファイル \"" + path +
                                               u"\" を開けません。指定されたファイルが見つかりません。" +
                                               FatalReportTail(u"EFOpenError"));
  EXPECT_EQ(store->NationalRows->Count(), 0);

  EXPECT_EQ(store->BuildPrefectureFiles(), "");
  EXPECT_EQ(Lines(*store->PrefectureRanges), std::vector<std::string>{",,"});
  EXPECT_TRUE(Exists(PrefectureFile("")));
  store.reset();
  EXPECT_FALSE(Exists(PrefectureFolder()));
}

TEST_F(SplitTest, RowWithTooFewFieldsStopsTheWalk) {
  std::string national = NationalFile({{u"0000001", u"A", u"c", u"a1"}, {u"0000002", u"B", u"c", u"b1"}});
  national += "01101,\"060  \",\"0000003\",\"k\",\"k\",\"k\",\"C\",\"c\"\r\n";  // eight fields
  national += NationalFile({{u"0000004", u"D", u"c", u"d1"}});
  SplitBytes(national);

  ExpectFatalReport(u"EStringListError", platform::kNoWindow);
  EXPECT_EQ(recorders.boxes.shown[0].text, u"リストのインデックスが範囲を超えています (8)。有効な範囲は 0 ～ 7 です。" +
                                               FatalReportTail(u"EStringListError"));
  EXPECT_EQ(listText, "A\nB\nC\n");
  EXPECT_TRUE(Exists(PrefectureFile("A")));
  EXPECT_TRUE(Exists(PrefectureFile("B")));
  EXPECT_FALSE(Exists(PrefectureFile("C")));
  EXPECT_FALSE(Exists(PrefectureFile("D")));
  // The failing row's code was taken into C's range before its eighth field was asked for.
  EXPECT_EQ(Lines(*store->PrefectureRanges),
            (std::vector<std::string>{"0000001,0000001,A", "0000002,0000002,B", "0000003,0000003,C"}));
  EXPECT_EQ(store->PrefectureRows->Count(), 0);
}

TEST_F(SplitTest, EmptyLastLineLeavesTheLastPrefectureUnwritten) {
  SplitBytes(NationalFile({{u"0000001", u"A", u"c", u"a"}, {u"0000002", u"B", u"c", u"b"}}) + "\r\n");
  ExpectFatalReport(u"EStringListError", platform::kNoWindow);
  EXPECT_EQ(listText, "A\nB\n");
  EXPECT_FALSE(Exists(PrefectureFile("B")));
  EXPECT_EQ(Lines(*store->PrefectureRanges), (std::vector<std::string>{"0000001,0000001,A", "0000002,0000002,B"}));
  EXPECT_EQ(Lines(*store->PrefectureRows), std::vector<std::string>{"0000002,c,b"});
}

TEST_F(SplitTest, NationalCatchAllTownAreaIsRenamedEverywhereInTheField) {
  Split({{u"0000001", u"北海道", u"札幌市", u"以下に掲載がない場合"},
         {u"0000002", u"北海道", u"札幌市", u"以下に掲載がない場合以下に掲載がない場合"},
         {u"0000003", u"北海道", u"札幌市", u"以下に掲載"}});
  EXPECT_EQ(ReadBytes(PrefectureFile("北海道")),
            Ansi(u"0000001,札幌市,以下に登録がない場合\r\n0000002,札幌市,以下に登録がない場合以下に登録がない場合\r\n"
                 u"0000003,札幌市,以下に掲載\r\n"));
}

// The prefecture folder is the store's own, made fresh in the temporary folder; the program
// folder is only read, and what an earlier program left in it is never answered from.
TEST_F(SplitTest, PrefectureFolderIsMadeFreshAndRemovedWhole) {
  WriteBytes(base / "data/prefectures/A.dat", "0000009,stale,t\r\n");
  Split({{u"0000001", u"A", u"c", u"t"}});
  ExpectNoReport();
  EXPECT_EQ(std::filesystem::path(PrefectureFolder()).parent_path(), std::filesystem::path(Temp()));
  EXPECT_TRUE(std::filesystem::path(PrefectureFolder()).filename().string().starts_with("kelmora-prefectures-"));
  EXPECT_EQ(std::filesystem::status(PrefectureFolder()).permissions(), std::filesystem::perms::owner_all);
  EXPECT_EQ(store->ListCities("A"), "c\n");
  EXPECT_EQ(store->FindAddresses("0000009"), Ansi(u"該当なし！"));
  EXPECT_EQ(ReadBytes(PrefectureFile("A")), "0000001,c,t\r\n");
  store.reset();
  EXPECT_FALSE(Exists(PrefectureFolder()));
  EXPECT_EQ(ReadBytes(base / "data/prefectures/A.dat"), "0000009,stale,t\r\n");
  EXPECT_TRUE(Exists(base / "data/KEN_ALL.CSV"));
}

TEST_F(SplitTest, PrefectureFileThatCannotBeCreatedIsReported) {
  // A file where the temporary folder should be: the prefecture folder cannot be made, so
  // neither can the files, and the report says why.
  WriteBytes(base / "not-a-folder", "not a folder");
  environment.Set("XDG_RUNTIME_DIR", base / "not-a-folder");
  environment.Set("TMPDIR", base / "not-a-folder");
  Split({{u"0000001", u"A", u"c", u"a"}, {u"0000002", u"A", u"c", u"a2"}});
  ExpectFatalReport(u"EFCreateError", platform::kNoWindow);
  EXPECT_NE(recorders.boxes.shown[0].text.find(platform::Utf8ToUnicode(base / "not-a-folder/kelmora-prefectures-")),
            std::u16string::npos);
  EXPECT_NE(recorders.boxes.shown[0].text.find(u"指定されたパスが見つかりません。"), std::u16string::npos);
  EXPECT_EQ(listText, "A\n");
  EXPECT_EQ(Lines(*store->PrefectureRanges), std::vector<std::string>{"0000001,0000002,A"});
  EXPECT_EQ(store->PrefectureRows->Count(), 2);
}

// A prefecture file that cannot be written (a folder stands at its name) stops the walk at that
// prefecture, whatever follows it: its name is the last of the list, its range line the last,
// its rows stay, and nothing after it is written. A bad row after it is never reached.
TEST_F(SplitTest, AFileThatCannotBeWrittenStopsTheWalkAtItsPrefecture) {
  const std::string goodRowsAfterB = NationalFile({{u"0000004", u"C", u"c", u"c1"}, {u"0000005", u"D", u"c", u"d1"}});
  const std::string badRowAfterB = "01101,\"060  \",\"0000004\",\"k\",\"k\",\"k\",\"C\",\"c\"\r\n";  // eight fields
  const struct {
    const char* what;
    std::string after;
  } cases[] = {{"two more prefectures", goodRowsAfterB},
               {"one more prefecture", NationalFile({{u"0000004", u"C", u"c", u"c1"}})},
               {"a bad row", badRowAfterB + goodRowsAfterB},
               {"nothing more", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    recorders.boxes.shown.clear();
    recorders.application.quitRequests = 0;
    WriteBytes(base / "data/KEN_ALL.CSV", NationalFile({{u"0000001", u"A", u"c", u"a1"},
                                                        {u"0000002", u"B", u"c", u"b1"},
                                                        {u"0000003", u"B", u"c", u"b2"}}) +
                                              c.after);
    NewStore();
    std::filesystem::create_directory(Utf8Path(PrefectureFile("B")));
    listText = store->BuildPrefectureFiles();

    ExpectFatalReport(u"EFCreateError", platform::kNoWindow);
    EXPECT_EQ(listText, "A\nB\n");
    EXPECT_EQ(ReadBytes(PrefectureFile("A")), "0000001,c,a1\r\n");
    EXPECT_FALSE(Exists(PrefectureFile("C")));
    EXPECT_FALSE(Exists(PrefectureFile("D")));
    EXPECT_EQ(Lines(*store->PrefectureRanges), (std::vector<std::string>{"0000001,0000001,A", "0000002,0000003,B"}));
    EXPECT_EQ(Lines(*store->PrefectureRows), (std::vector<std::string>{"0000002,c,b1", "0000003,c,b2"}));
    store.reset();
  }
}

// A prefecture name that would put its file outside the prefectures folder, or cut the path
// short, creates nothing and fails like a file that cannot be created.
TEST_F(SplitTest, PrefectureNameThatLeavesTheFolderCreatesNothing) {
  const std::vector<std::string> names = {"../escaped", "..\\escaped", std::string("A\0B", 3), "/tmp/escaped"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    recorders.boxes.shown.clear();
    recorders.application.quitRequests = 0;
    std::string national = NationalFile({{u"0000001", u"A", u"c", u"a"}});
    national += "01101,\"060  \",\"0000002\",\"k\",\"k\",\"k\",\"" + name + "\",\"c\",\"t\",0,0,0,0,0,0\r\n";
    national += NationalFile({{u"0000003", u"B", u"c", u"b"}});
    SplitBytes(national);

    ExpectFatalReport(u"EFCreateError", platform::kNoWindow);
    EXPECT_TRUE(recorders.boxes.shown[0].text.find(u"構文が間違っています") != std::u16string::npos);
    EXPECT_EQ(listText, "A\n" + name + "\n");
    EXPECT_TRUE(Exists(PrefectureFile("A")));
    EXPECT_FALSE(Exists(base / "data/escaped.dat"));
    EXPECT_FALSE(Exists(base / "escaped.dat"));
    EXPECT_FALSE(Exists("/tmp/escaped.dat"));
    EXPECT_FALSE(Exists(Temp() + "/escaped.dat"));
    EXPECT_FALSE(Exists(PrefectureFolder() + "/A"));  // the NUL name cut short
    EXPECT_FALSE(Exists(PrefectureFile("B")));

    // Reading such a name back opens nothing either.
    recorders.boxes.shown.clear();
    recorders.application.quitRequests = 0;
    store->ListCities(name);
    ExpectFatalReport(u"EFOpenError", kOwner);
    store.reset();
  }
}

TEST_F(SplitTest, TwoByteCharacterEndingInBackslashByteIsAPlainName) {
  // 表 is 0x95 0x5C in code page 932: its second byte is not a backslash.
  Split({{u"0000001", u"表県", u"c", u"t"}});
  ExpectNoReport();
  EXPECT_EQ(ReadBytes(PrefectureFile("表県")), "0000001,c,t\r\n");
}

TEST(SearchProgramBaseDir, IsTheFolderOfTheProgramFile) {
  Recorders recorders;  // the test program's folder has no national file
  SearchProgram store(platform::kNoWindow);
  EXPECT_EQ(store.BaseDir, platform::ExtractFileDir(platform::ProgramFileName()));
  EXPECT_FALSE(store.BaseDir.empty());
  EXPECT_EQ(recorders.boxes.shown.size(), 1u);
}

}  // namespace
