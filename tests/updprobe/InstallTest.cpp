// Putting new data in place: the national file, the business file and the about line are
// replaced whole, the replaced national file is kept once, and a write that fails at any point
// leaves data/ as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "Zips.h"
#include "platform/Utf8.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TreeSnapshot.h"
#include "updprobe/Install.h"

namespace {

namespace fs = std::filesystem;
using updprobe::InstallNationalFile;

class Install : public ::testing::Test {
 protected:
  Install() {
    fs::create_directories(scratch / "program/data");
    WriteBytes(Data() + "/KEN_ALL.CSV", "old national file\r\n");
    WriteBytes(Data() + "/about.dat", Ansi(u"Kelmora バージョン 1.0.0\r\n郵便番号データ 2026年11月版\r\n"));
    WriteBytes(scratch / "new.csv", ChangedNationalFile());
  }
  std::string Program() const { return scratch / "program"; }
  std::string Data() const { return Program() + "/data"; }

  ScratchFolder scratch;
};

TEST_F(Install, ReplacesTheDataAndKeepsThePreviousFileOnce) {
  platform::Result<> first = InstallNationalFile(Program(), scratch / "new.csv", {2026, 12});
  ASSERT_TRUE(first) << platform::UnicodeToUtf8(first.Reason());
  EXPECT_EQ(ReadBytes(Data() + "/KEN_ALL.CSV"), ChangedNationalFile());
  EXPECT_EQ(ReadBytes(Data() + "/KEN_ALL.CSV.previous"), "old national file\r\n");
  EXPECT_EQ(ReadBytes(Data() + "/about.dat"), Ansi(u"Kelmora バージョン 1.0.0\r\n郵便番号データ 2026年12月版\r\n"));

  WriteBytes(scratch / "newer.csv", BundledNationalFile());
  ASSERT_TRUE(InstallNationalFile(Program(), scratch / "newer.csv", {2027, 1}));
  EXPECT_EQ(ReadBytes(Data() + "/KEN_ALL.CSV"), BundledNationalFile());
  EXPECT_EQ(ReadBytes(Data() + "/KEN_ALL.CSV.previous"), ChangedNationalFile()) << "only the last one is kept";
  EXPECT_EQ(ReadBytes(Data() + "/about.dat"), Ansi(u"Kelmora バージョン 1.0.0\r\n郵便番号データ 2027年1月版\r\n"));
  EXPECT_EQ(std::distance(fs::directory_iterator(Data()), fs::directory_iterator()), 3);
}

TEST_F(Install, AMissingAboutFileIsNotInvented) {
  fs::remove(Data() + "/about.dat");
  ASSERT_TRUE(InstallNationalFile(Program(), scratch / "new.csv", {2026, 12}));
  EXPECT_FALSE(Exists(Data() + "/about.dat"));
}

// A full disk (a file size limit stops each write part-way) and a folder the user cannot write:
// the install fails, nothing of the new data is left, and the old files are as they were.
TEST_F(Install, AWriteThatFailsLeavesTheDataAsItWas) {
  struct Fault {
    const char* name;
    ChildSetup setup;
    bool readOnly;
  };
  const Fault faults[] = {
      {"the disk fills up", {false, "", 4096}, false},
      {"a data folder the user cannot write", {true, scratch.Path(), -1}, true},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    TreeSnapshot before = SnapshotTree(Data());
    std::string findings = RunInChild(fault.setup, [&] {
      if (fault.readOnly) ::chmod(Data().c_str(), 0555);
      platform::Result<> installation = InstallNationalFile(Program(), scratch / "new.csv", {2026, 12});
      return installation ? std::string("installed") : platform::UnicodeToUtf8(installation.Reason());
    });
    EXPECT_NE(findings, "installed");
    EXPECT_NE(findings.find("を書けません"), std::string::npos) << findings;
    ::chmod(Data().c_str(), 0755);
    EXPECT_EQ(TreeDifference(before, SnapshotTree(Data())), "");
  }
}

// Both files as one unit, or the business file alone, which leaves the national file, its kept
// copy and the about line alone. An install killed after its journal is finished by the next
// run with both files; one killed before it is undone.
TEST_F(Install, TheBusinessFileGoesInWithTheNationalFileOrAlone) {
  WriteBytes(Data() + "/JIGYOSYO.CSV", "old business file\r\n");
  WriteBytes(scratch / "business.csv", ChangedBusinessFile());
  platform::Result<> both =
      updprobe::InstallDataFiles(Program(), {scratch / "new.csv", {2026, 12}, scratch / "business.csv"});
  ASSERT_TRUE(both) << platform::UnicodeToUtf8(both.Reason());
  EXPECT_TRUE(ReadBytes(Data() + "/KEN_ALL.CSV") == ChangedNationalFile());
  EXPECT_TRUE(ReadBytes(Data() + "/JIGYOSYO.CSV") == ChangedBusinessFile());
  EXPECT_EQ(ReadBytes(Data() + "/about.dat"), Ansi(u"Kelmora バージョン 1.0.0\r\n郵便番号データ 2026年12月版\r\n"));

  WriteBytes(scratch / "business.csv", BundledBusinessFile());
  TreeSnapshot beforeBusiness = SnapshotTree(Data());
  ASSERT_TRUE(updprobe::InstallDataFiles(Program(), {{}, {}, scratch / "business.csv"}));
  EXPECT_TRUE(ReadBytes(Data() + "/JIGYOSYO.CSV") == BundledBusinessFile());
  EXPECT_EQ(TreeDifference(beforeBusiness, SnapshotTree(Data())), "* JIGYOSYO.CSV\n");

  for (bool journal : {true, false}) {
    SCOPED_TRACE(journal ? "with its journal" : "without its journal");
    const std::string national = journal ? "national file 2\r\n" : "national file 3\r\n",
                      business = journal ? "business file 2\r\n" : "business file 3\r\n";
    WriteBytes(Data() + "/KEN_ALL.CSV.new", national);
    WriteBytes(Data() + "/JIGYOSYO.CSV.new", business);
    if (journal) WriteBytes(Data() + "/update.journal", "");
    updprobe::FinishInterruptedInstall(Program());
    EXPECT_EQ(ReadBytes(Data() + "/KEN_ALL.CSV") == national, journal);
    EXPECT_EQ(ReadBytes(Data() + "/JIGYOSYO.CSV") == business, journal);
    EXPECT_FALSE(Exists(Data() + "/JIGYOSYO.CSV.new"));
    EXPECT_FALSE(Exists(Data() + "/update.journal"));
  }
}

}  // namespace
