// The store under file-system faults: what is reported, and what survives.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "ReliabilityFixture.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/TreeSnapshot.h"

namespace {

namespace fs = std::filesystem;

class FileFaultTest : public ReliabilityTest {
 protected:
  ChildSetup Unprivileged() const { return {true, base.Path(), -1}; }

  // A: one row; B: enough rows that its file is the one a small limit stops; C after them.
  static std::vector<NationalRow> ThreePrefectures(int rowsOfB) {
    std::vector<NationalRow> rows = {{u"0100001", u"A", u"a", u"t"}};
    for (int i = 0; i < rowsOfB; ++i) rows.push_back({u"0200001", u"B", u"b", u"町域" + std::u16string(20, u'x')});
    rows.push_back({u"0300001", u"C", u"c", u"t"});
    return rows;
  }
};

// A prefecture file that cannot be written whole is reported, and removed rather than left
// short: a query that needs it then reports that it is missing instead of answering from part
// of it. The files written before it stay whole.
TEST_F(FileFaultTest, PrefectureFileWriteThatFailsPartWayIsReportedAndLeavesNoShortFile) {
  struct WriteFault {
    const char* name;
    long long fileSizeLimit;
    bool fullDisk;  // B.dat is a link to /dev/full, where every write fails with ENOSPC
    std::string cause;
  };
  const WriteFault faults[] = {
      {"file size limit", 4096, false, "ファイルが大きすぎます。"},
      {"full disk", -1, true, "ディスクに十分な空き領域がありません。"},
  };
  for (const WriteFault& fault : faults) {
    SCOPED_TRACE(fault.name);
    fs::remove_all(PrefectureFolder());
    WriteBytes(base / "data/KEN_ALL.CSV", NationalFile(ThreePrefectures(1000)));
    if (fault.fullDisk) {
      fs::create_directories(PrefectureFolder());
      fs::create_symlink("/dev/full", PrefectureFile("B"));
    }
    std::string findings = RunInChild({false, base.Path(), fault.fileSizeLimit}, [&] {
      store = std::make_unique<SearchProgram>(kOwner, base.Path());
      std::string text = "list: " + Utf8(store->BuildPrefectureFiles());
      text += Reports();
      ForgetReports();
      text += "addr A: " + Utf8(store->FindAddresses("0100001")) + "\n";
      text += "addr B: " + Utf8(store->FindAddresses("0200001")) + "\n";
      return text + Reports();
    });
    EXPECT_EQ(findings,
              "list: A\nB\n"
              "EWriteError | ファイル \"<base>/data/prefectures/B.dat\" に書き込めません。" +
                  fault.cause +
                  "\n"
                  "quit requested 1\n"
                  "addr A: Aat\n"
                  "addr B: 該当なし！\n"
                  "EFOpenError | ファイル \"<base>/data/prefectures/B.dat\" を開けません。"
                  "指定されたファイルが見つかりません。\n"
                  "quit requested 1\n");
    EXPECT_EQ(ReadBytes(PrefectureFile("A")), "0100001,a,t\r\n");
    EXPECT_FALSE(Exists(PrefectureFile("B")));
    EXPECT_FALSE(Exists(PrefectureFile("C")));
    EXPECT_EQ(ReadBytes(base / "data/KEN_ALL.CSV"), NationalFile(ThreePrefectures(1000)));
  }
  EXPECT_TRUE(Exists("/dev/full"));
}

// Without write access to data/, nothing can be created there: the first prefecture file is
// reported, and the folder is left exactly as it was.
TEST_F(FileFaultTest, ReadOnlyDataFolderIsReportedAndLeftAsItWas) {
  WriteBytes(base / "data/KEN_ALL.CSV", NationalFile(ThreePrefectures(1)));
  ::chmod((base / "data").c_str(), 0555);
  const TreeSnapshot before = SnapshotTree(base.Path());
  std::string findings = RunInChild(Unprivileged(), [&] {
    auto readOnly = std::make_unique<SearchProgram>(kOwner, base.Path());
    std::string text = "list: " + Utf8(readOnly->BuildPrefectureFiles());
    readOnly.reset();
    return text + Reports();
  });
  EXPECT_EQ(findings,
            "list: A\n"
            "EFCreateError | ファイル \"<base>/data/prefectures/A.dat\" "
            "を作成できません。指定されたファイルが見つかりません。\n"
            "quit requested 1\n");
  EXPECT_EQ(TreeDifference(before, SnapshotTree(base.Path())), "");
}

// A national file that cannot be read is reported; the store then splits no rows.
TEST_F(FileFaultTest, NationalFileThatCannotBeReadIsReportedAndSplitsAsEmpty) {
  struct NationalFault {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::string cause;
  };
  const NationalFault faults[] = {
      {"vanished", [](const std::string& path) { fs::remove(path); }, "指定されたファイルが見つかりません。"},
      {"a dangling link",
       [](const std::string& path) {
         fs::remove(path);
         fs::create_symlink("gone.csv", path);
       },
       "指定されたファイルが見つかりません。"},
      {"a folder",
       [](const std::string& path) {
         fs::remove(path);
         fs::create_directory(path);
       },
       "指定されたパスはフォルダーです。"},
      {"unreadable", [](const std::string& path) { ::chmod(path.c_str(), 0); }, "アクセスが拒否されました。"},
  };
  for (const NationalFault& fault : faults) {
    SCOPED_TRACE(fault.name);
    fs::remove_all(base / "data");
    WriteBytes(base / "data/KEN_ALL.CSV", NationalFile(ThreePrefectures(1)));
    fault.make(base / "data/KEN_ALL.CSV");
    std::string findings = RunInChild(Unprivileged(), [&] {
      store = std::make_unique<SearchProgram>(kOwner, base.Path());
      std::string text = "rows: " + std::to_string(store->NationalRows->Count()) + "\n";
      text += "list: " + Utf8(store->BuildPrefectureFiles()) + "\n";
      text += "ranges: " + std::string((*store->PrefectureRanges)[0]) + "\n";
      text += "addr: " + Utf8(store->FindAddresses("0100001")) + "\n";
      store.reset();
      text += Exists(PrefectureFolder()) ? "prefectures left\n" : "";
      return text + Reports();
    });
    EXPECT_EQ(findings,
              "rows: 0\n"
              "list: \n"
              "ranges: ,,\n"
              "addr: 該当なし！\n"
              "EFOpenError | ファイル \"<base>/data/KEN_ALL.CSV\" を開けません。" +
                  fault.cause + "\nquit requested 1\n");
  }
}

// A prefecture file that changes between the split and a query: each query reports what it
// cannot read and answers from what it has, never from a file it could only partly read.
TEST_F(FileFaultTest, PrefectureFileThatChangesAfterTheSplitIsReportedOnUse) {
  struct QueryFault {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::string expected;
  };
  const std::string missing = "EFOpenError | ファイル \"<base>/data/prefectures/A.dat\" を開けません。";
  const QueryFault faults[] = {
      {"deleted", [](const std::string& path) { fs::remove(path); },
       "cities: [b\n]\n" + missing +
           "指定されたファイルが見つかりません。\nquit requested 1\n"
           "addr: 該当なし！\n" +
           missing + "指定されたファイルが見つかりません。\nquit requested 1\n"},
      {"emptied", [](const std::string& path) { WriteBytes(path, ""); }, "cities: []\naddr: 該当なし！\n"},
      {"unreadable", [](const std::string& path) { ::chmod(path.c_str(), 0); },
       "cities: [b\n]\n" + missing +
           "アクセスが拒否されました。\nquit requested 1\n"
           "addr: 該当なし！\n" +
           missing + "アクセスが拒否されました。\nquit requested 1\n"},
      {"replaced by a folder",
       [](const std::string& path) {
         fs::remove(path);
         fs::create_directory(path);
       },
       "cities: [b\n]\n" + missing +
           "指定されたパスはフォルダーです。\nquit requested 1\n"
           "addr: 該当なし！\n" +
           missing + "指定されたパスはフォルダーです。\nquit requested 1\n"},
      {"cut short inside its last row", [](const std::string& path) { WriteBytes(path, "0100002,a,t\r\n0100002,a"); },
       "cities: [a\n]\n"
       "addr: Aat\n"
       "EStringListError | リストのインデックスが範囲を超えています (2)。有効な範囲は 0 ～ 1 です。\n"
       "quit requested 1\n"},
      {"its folder deleted", [](const std::string& path) { fs::remove_all(fs::path(path).parent_path()); },
       "cities: [b\n]\n" + missing +
           "指定されたファイルが見つかりません。\nquit requested 1\n"
           "addr: 該当なし！\n" +
           missing + "指定されたファイルが見つかりません。\nquit requested 1\n"},
  };
  for (const QueryFault& fault : faults) {
    SCOPED_TRACE(fault.name);
    ForgetReports();
    Split({{u"0100001", u"A", u"a", u"t"}, {u"0100002", u"A", u"a", u"u"}, {u"0200001", u"B", u"b", u"t"}});
    ASSERT_EQ(Reports(), "");
    fault.make(PrefectureFile("A"));
    std::string findings = RunInChild(Unprivileged(), [&] {
      std::string text = "cities: [" + Utf8(store->ListCities("A")) + "]\n";
      text += Reports();
      ForgetReports();
      text += "addr: " + Utf8(store->FindAddresses("0100002")) + "\n";
      return text + Reports();
    });
    EXPECT_EQ(findings, fault.expected);
    store.reset();
    EXPECT_FALSE(Exists(PrefectureFolder()));
  }
}

// A whole run, with names in the national file that try to leave the prefecture folder: the
// split, queries of every kind and destruction create, change and delete nothing else.
TEST_F(FileFaultTest, ARunTouchesNothingOutsideThePrefectureFolder) {
  WriteBytes(base / "outside/keep.txt", "kept");
  WriteBytes(base / "data/about.dat", "about");
  std::string national = NationalFile({{u"0100001", u"A", u"a", u"t"}});
  for (const char* name : {"../escaped", "..\\escaped", "..", "", "/tmp/escaped"})
    national +=
        "01101,\"060  \",\"0100002\",\"k\",\"k\",\"k\",\"" + std::string(name) + "\",\"c\",\"t\",0,0,0,0,0,0\r\n";
  WriteBytes(base / "data/KEN_ALL.CSV", national);
  const TreeSnapshot before = SnapshotTree(base.Path(), "data/prefectures");
  store = std::make_unique<SearchProgram>(kOwner, base.Path());
  ASSERT_EQ(store->BuildPrefectureFiles(), "A\n../escaped\n");
  for (const std::string& prefecture : {std::string("A"), std::string("../escaped"), std::string("..")}) {
    store->ListCities(prefecture);
    store->ListTownAreas("a");
    store->FindPostalCode("a", "t");
  }
  store->FindAddresses("0100001");
  store->FindAddresses("0100002");
  store.reset();
  EXPECT_EQ(TreeDifference(before, SnapshotTree(base.Path())), "");
  EXPECT_FALSE(Exists("/tmp/escaped.dat"));
}

// data/prefectures replaced by a link to another folder: the split writes its files there, and
// destruction removes the link alone; the folder behind it keeps everything it holds.
TEST_F(FileFaultTest, PrefectureFolderThatIsALinkIsRemovedWithoutWhatItPointsAt) {
  WriteBytes(base / "elsewhere/keep.txt", "kept");
  fs::create_directories(base / "data");
  fs::create_symlink(base / "elsewhere", PrefectureFolder());
  Split({{u"0100001", u"A", u"a", u"t"}});
  ExpectNoReport();
  EXPECT_EQ(store->FindAddresses("0100001"), "Aat");
  EXPECT_EQ(ReadBytes(base / "elsewhere/A.dat"), "0100001,a,t\r\n");
  store.reset();
  EXPECT_FALSE(Exists(PrefectureFolder()));
  EXPECT_EQ(ReadBytes(base / "elsewhere/keep.txt"), "kept");
  EXPECT_TRUE(Exists(base / "elsewhere/A.dat"));
}

}  // namespace
