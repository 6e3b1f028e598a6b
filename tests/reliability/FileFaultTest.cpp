// The store under file-system faults: what is reported, and what survives.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "ReliabilityFixture.h"
#include "platform/FileSystem.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/TreeSnapshot.h"

namespace {

namespace fs = std::filesystem;

// The cause a report gives for a FIFO, a device and the like.
const std::string kNotRegular = platform::UnicodeToUtf8(platform::SystemErrorText(platform::kNotARegularFile));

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

// A prefecture file that cannot be written whole (a file size limit: write fails with EFBIG)
// is reported, and removed rather than left short: a query that needs it then reports that it
// is missing instead of answering from part of it. The files written before it stay whole.
TEST_F(FileFaultTest, PrefectureFileWriteThatFailsPartWayIsReportedAndLeavesNoShortFile) {
  struct WriteFault {
    const char* name;
    long long fileSizeLimit;
    std::string cause;
  };
  const WriteFault faults[] = {
      {"file size limit", 4096, "ファイルが大きすぎます。"},
  };
  for (const WriteFault& fault : faults) {
    SCOPED_TRACE(fault.name);
    WriteBytes(base / "data/KEN_ALL.CSV", NationalFile(ThreePrefectures(1000)));
    std::string findings = RunInChild({false, base.Path(), fault.fileSizeLimit}, [&] {
      NewStore();
      std::string text = "list: " + Utf8(store->BuildPrefectureFiles());
      text += Reports();
      ForgetReports();
      text += "addr A: " + Utf8(store->FindAddresses("0100001")) + "\n";
      text += "addr B: " + Utf8(store->FindAddresses("0200001")) + "\n";
      text += Reports();
      text += "files: " + ReadBytes(PrefectureFile("A")) + (Exists(PrefectureFile("B")) ? " B" : "") +
              (Exists(PrefectureFile("C")) ? " C" : "") + "\n";
      store.reset();
      return text;
    });
    EXPECT_EQ(findings,
              "list: A\nB\n"
              "EWriteError | ファイル \"<base>/tmp/kelmora-prefectures-XXXXXX/B.dat\" に書き込めません。" +
                  fault.cause +
                  "\n"
                  "quit requested 1\n"
                  "addr A: Aat\n"
                  "addr B: 該当なし！\n"
                  "EFOpenError | ファイル \"<base>/tmp/kelmora-prefectures-XXXXXX/B.dat\" を開けません。"
                  "指定されたファイルが見つかりません。\n"
                  "quit requested 1\n"
                  "files: 0100001,a,t\r\n\n");
    EXPECT_EQ(ReadBytes(base / "data/KEN_ALL.CSV"), NationalFile(ThreePrefectures(1000)));
  }
}

// A program folder the user cannot write to (a system-wide install) works: it is only read,
// and left exactly as it was.
TEST_F(FileFaultTest, ReadOnlyProgramFolderWorksAndIsLeftAsItWas) {
  WriteBytes(base / "data/KEN_ALL.CSV", NationalFile(ThreePrefectures(1)));
  const TreeSnapshot before = SnapshotTree(base.Path(), "tmp");
  std::string findings = RunInChild(Unprivileged(), [&] {
    ::chmod((base / "data").c_str(), 0555);
    ::chmod(base.Path().c_str(), 0555);
    NewStore();
    std::string text = "list: " + Utf8(store->BuildPrefectureFiles());
    text += "addr: " + Utf8(store->FindAddresses("0200001")) + "\n";
    text += "cities: " + Utf8(store->ListCities("C"));
    store.reset();
    ::chmod(base.Path().c_str(), 0700);
    return text + Reports();
  });
  EXPECT_EQ(findings, "list: A\nB\nC\naddr: Bb町域xxxxxxxxxxxxxxxxxxxx\ncities: c\n");
  ::chmod((base / "data").c_str(), 0700);
  EXPECT_EQ(TreeDifference(before, SnapshotTree(base.Path(), "tmp")), "");
  EXPECT_TRUE(fs::is_empty(Temp()));
}

// A temporary folder where the prefecture folder cannot be made is reported with the real
// cause by the first prefecture file, and nothing is written anywhere else.
TEST_F(FileFaultTest, UnusableTemporaryFolderIsReportedWithItsCause) {
  WriteBytes(base / "data/KEN_ALL.CSV", NationalFile(ThreePrefectures(1)));
  const TreeSnapshot before = SnapshotTree(base.Path());
  std::string findings = RunInChild(Unprivileged(), [&] {
    ::chmod(Temp().c_str(), 0555);
    NewStore();
    std::string text = "list: " + Utf8(store->BuildPrefectureFiles());
    text += "addr: " + Utf8(store->FindAddresses("0100001")) + "\n";
    store.reset();
    ::chmod(Temp().c_str(), 0700);
    return text + Reports();
  });
  EXPECT_EQ(findings,
            "list: A\n"
            "addr: 該当なし！\n"
            "EFCreateError | ファイル \"<base>/tmp/kelmora-prefectures-XXXXXX/A.dat\" "
            "を作成できません。アクセスが拒否されました。\n"
            "EFOpenError | ファイル \"<base>/tmp/kelmora-prefectures-XXXXXX/A.dat\" "
            "を開けません。アクセスが拒否されました。\n"
            "quit requested 2\n");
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
      {"a FIFO without a writer",
       [](const std::string& path) {
         fs::remove(path);
         ::mkfifo(path.c_str(), 0600);
       },
       kNotRegular},
      {"a link to /dev/zero",
       [](const std::string& path) {
         fs::remove(path);
         fs::create_symlink("/dev/zero", path);
       },
       kNotRegular},
  };
  for (const NationalFault& fault : faults) {
    SCOPED_TRACE(fault.name);
    fs::remove_all(base / "data");
    WriteBytes(base / "data/KEN_ALL.CSV", NationalFile(ThreePrefectures(1)));
    fault.make(base / "data/KEN_ALL.CSV");
    std::string findings = RunInChild(Unprivileged(), [&] {
      ::alarm(20);  // a read that waits for ever ends the child
      NewStore();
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

// The business file is optional: one that cannot be read is left out without a report, never
// waited on, and the national rows answer both searches as before.
TEST_F(FileFaultTest, BusinessFileThatCannotBeReadIsLeftOut) {
  const std::pair<const char*, std::function<void(const std::string& path)>> faults[] = {
      {"a dangling link", [](const std::string& path) { fs::create_symlink("gone.csv", path); }},
      {"a folder", [](const std::string& path) { fs::create_directory(path); }},
      {"unreadable",
       [](const std::string& path) {
         WriteBytes(path, BusinessFileBytes({{u"0100009", u"N", u"A", u"a", u"t", u"1"}}));
         ::chmod(path.c_str(), 0);
       }},
      {"a FIFO without a writer", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }},
      {"a link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
  };
  for (const auto& [name, make] : faults) {
    SCOPED_TRACE(name);
    fs::remove_all(base / "data");
    WriteBytes(base / "data/KEN_ALL.CSV", NationalFile(ThreePrefectures(1)));
    make(base / "data/JIGYOSYO.CSV");
    std::string findings = RunInChild(Unprivileged(), [&] {
      ::alarm(20);  // a read that waits for ever ends the child
      NewStore();
      store->BuildPrefectureFiles();
      std::string text = "addr: " + Utf8(store->FindAddresses("0100001")) + "\n";
      text += "business: " + Utf8(store->FindAddresses("0100009")) + "\n";
      for (const KeywordHit& hit : store->FindKeywords(Ansi(u"a"), 10).first) text += "find: " + hit.code + "\n";
      return text + Reports();
    });
    EXPECT_EQ(findings,
              "addr: Aat\n"
              "business: 該当なし！\n"
              "find: 0100001\n");
  }
}

// A prefecture file that changes between the split and a query (only this user can change it):
// each query reports what it cannot read and answers from what it has, never from a file it
// could only partly read, and never waits on what is not a regular file.
TEST_F(FileFaultTest, PrefectureFileThatChangesAfterTheSplitIsReportedOnUse) {
  struct QueryFault {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::string expected;
  };
  const std::string missing = "EFOpenError | ファイル \"<base>/tmp/kelmora-prefectures-XXXXXX/A.dat\" を開けません。";
  const auto refused = [&](const std::string& cause) {
    return "cities: [b\n]\n" + missing + cause + "\nquit requested 1\naddr: 該当なし！\n" + missing + cause +
           "\nquit requested 1\n";
  };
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
      {"replaced by a FIFO without a writer",
       [](const std::string& path) {
         fs::remove(path);
         ::mkfifo(path.c_str(), 0600);
       },
       refused(kNotRegular)},
      {"replaced by a link to /dev/zero",
       [](const std::string& path) {
         fs::remove(path);
         fs::create_symlink("/dev/zero", path);
       },
       refused(kNotRegular)},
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
      ::alarm(20);  // a read that waits for ever ends the child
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
  const TreeSnapshot before = SnapshotTree(base.Path());
  NewStore();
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

// A link in a prefecture file's place, even in the store's own folder, is never written
// through: the file is reported as one that cannot be created, and what the link points at
// stays as it was; destruction removes the link alone.
TEST_F(FileFaultTest, APrefectureFileThatIsALinkIsNotWrittenThrough) {
  WriteBytes(base / "sentinel/keep.txt", "kept");
  WriteBytes(base / "data/KEN_ALL.CSV", NationalFile(ThreePrefectures(1)));
  const TreeSnapshot sentinel = SnapshotTree(base / "sentinel");
  NewStore();
  fs::create_symlink(base / "sentinel/keep.txt", PrefectureFile("B"));
  EXPECT_EQ(Utf8(store->BuildPrefectureFiles()), "A\nB\n");
  EXPECT_EQ(Reports(), "EFCreateError | ファイル \"<base>/tmp/kelmora-prefectures-XXXXXX/B.dat\" を作成できません。" +
                           platform::UnicodeToUtf8(platform::SystemErrorText(platform::kLinkNotFollowed)) +
                           "\nquit requested 1\n");
  store.reset();
  EXPECT_FALSE(Exists(PrefectureFolder()));
  EXPECT_EQ(TreeDifference(sentinel, SnapshotTree(base / "sentinel")), "");
  EXPECT_EQ(ReadBytes(base / "sentinel/keep.txt"), "kept");
}

}  // namespace
