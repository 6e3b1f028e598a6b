// The contract of RunFolder.h, for both back ends: a private folder of the run's own in the
// temporary folder, gone with the object; folders that killed runs of this user left are
// deleted by the next, and nothing else of the prefix is touched.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/FileSystem.h"
#include "platform/RunFolder.h"
#include "platform/RuntimeFolder.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestSystem.h"

namespace {

namespace fs = std::filesystem;

// The scratch folder as the user's temporary folder.
class RunFolderSetting : public ::testing::Test {
 protected:
  RunFolderSetting() {
    if (platform::kPathDelimiter == '\\') {
      environment.Set("TMP", scratch.Path());
    } else {
      environment.Set("XDG_RUNTIME_DIR", scratch.Path());
      environment.Set("TMPDIR", std::nullopt);
    }
  }

  // A folder as a run that was killed leaves it: its lock file names the owner, and rows.
  std::string LeftOver(const std::string& name, const std::string& lock = "4711\n") {
    WriteBytes(scratch / (name + "/.lock"), lock);
    WriteBytes(scratch / (name + "/A.dat"), "rows");
    return scratch / name;
  }

  ScratchFolder scratch;
  ScopedEnvironment environment;
};

TEST_F(RunFolderSetting, ALeftOverFolderGoesAndOneInUseStays) {
  auto inUse = std::make_unique<platform::Result<platform::RunFolder>>(platform::RunFolder::Make("kelmora-test-"));
  ASSERT_EQ(inUse->Error(), 0);
  EXPECT_EQ((*inUse)->Path().parent_path(), Utf8Path(scratch.Path()));
  std::string leftOver = LeftOver("kelmora-test-ABCDEF");
  std::string other = LeftOver("kelmora-other-ABCDEF");   // not of the prefix
  std::string longer = LeftOver("kelmora-test-ABCDEFG");  // not of the name's form

  platform::Result<platform::RunFolder> next = platform::RunFolder::Make("kelmora-test-");
  ASSERT_EQ(next.Error(), 0);
  EXPECT_FALSE(Exists(leftOver)) << "left by a run that ended without deleting it";
  EXPECT_TRUE(fs::exists((*inUse)->Path())) << "in use by a running store";
  EXPECT_TRUE(Exists(other + "/A.dat"));
  EXPECT_TRUE(Exists(longer + "/A.dat"));
  EXPECT_NE(next->Path(), (*inUse)->Path());
  fs::path used = (*inUse)->Path();
  inUse.reset();
  EXPECT_FALSE(fs::exists(used)) << "deleted with everything in it";
}

// Made in a temporary folder that anyone may change, the run's folder is still the user's
// alone: it does not take the open folder's access.
TEST_F(RunFolderSetting, TheFolderIsPrivateEvenInAnOpenTemporaryFolder) {
  OpenToOthers(scratch.Path());
  platform::Result<platform::RunFolder> folder = platform::RunFolder::Make("kelmora-test-");
  ASSERT_EQ(folder.Error(), 0);
  EXPECT_EQ(platform::CheckOwnEntry(folder->Path(), platform::EntryKind::PrivateFolder), platform::EntryCheck::Own);
  EXPECT_EQ(platform::WriteWholeFile(folder->Path() / "A.dat", "rows").Error(), 0);
}

// A folder still being made (its lock file empty) is not a left-over.
TEST_F(RunFolderSetting, AFolderStillBeingMadeStays) {
  std::string making = LeftOver("kelmora-test-MAKING", "");
  platform::Result<platform::RunFolder> folder = platform::RunFolder::Make("kelmora-test-");
  EXPECT_TRUE(Exists(making + "/A.dat"));
}

TEST_F(RunFolderSetting, ALeftOverHoldingLinksIsDeletedWithoutFollowingThem) {
  WriteBytes(scratch / "sentinel/keep.txt", "kept");
  std::string linked = LeftOver("kelmora-test-LINKED");
  std::string lockLink = scratch / "kelmora-test-LOCKLN";
  WriteBytes(lockLink + "/A.dat", "rows");
  if (!MakeFileLink(linked + "/B.dat", scratch / "sentinel/keep.txt") ||
      !MakeFolderLink(linked + "/C", scratch / "sentinel") ||
      !MakeFolderLink(scratch / "kelmora-test-FOLDER", scratch / "sentinel") ||
      !MakeFileLink(lockLink + "/.lock", scratch / "sentinel/keep.txt"))
    GTEST_SKIP() << kNoLinks;
  platform::Result<platform::RunFolder> folder = platform::RunFolder::Make("kelmora-test-");
  EXPECT_FALSE(Exists(linked));
  EXPECT_TRUE(Exists(lockLink + "/A.dat")) << "a lock file that is a link is no run's";
  EXPECT_TRUE(Exists(scratch / "kelmora-test-FOLDER")) << "a link of the prefix is no run's folder";
  EXPECT_EQ(ReadBytes(scratch / "sentinel/keep.txt"), "kept");
}

// A folder of another user, or a folder of another user's with a lock file of ours in it, is
// theirs: only a folder and a lock file that both belong to the user are a left-over.
TEST_F(RunFolderSetting, AFolderOfAnotherUserStays) {
  if (!NoOtherUser().empty()) GTEST_SKIP() << NoOtherUser();
  std::string theirs = LeftOver("kelmora-test-THEIRS");
  GiveToOrdinaryUser(theirs);
  GiveToOrdinaryUser(theirs + "/.lock");
  std::string lockOfOurs = LeftOver("kelmora-test-OURLCK");
  GiveToOrdinaryUser(lockOfOurs);
  std::string folderOfOurs = LeftOver("kelmora-test-OURDIR");
  GiveToOrdinaryUser(folderOfOurs + "/.lock");
  platform::Result<platform::RunFolder> folder = platform::RunFolder::Make("kelmora-test-");
  for (const std::string& kept : {theirs, lockOfOurs, folderOfOurs}) EXPECT_TRUE(Exists(kept + "/A.dat")) << kept;
}

TEST(RunFolder, ATemporaryFolderTooLongForAPathMakesNothing) {
  ScopedEnvironment environment;
  const std::string tooLong =
      platform::kPathDelimiter == '\\' ? "C:\\" + std::string(300, 'x') : "/" + std::string(300, 'x');
  environment.Set(platform::kPathDelimiter == '\\' ? "TMP" : "XDG_RUNTIME_DIR", tooLong);
  EXPECT_EQ(platform::RunFolder::Make("kelmora-test-").Error(), ENAMETOOLONG);
  EXPECT_EQ(platform::RunFolder::Pattern("kelmora-test-").filename(), "kelmora-test-XXXXXX");
}

}  // namespace
