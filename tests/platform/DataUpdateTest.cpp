// Replacing files as one unit and the locks around it, the same cases against the POSIX and the
// Win32 back end.
#include "platform/DataUpdate.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>

#include "tests/support/ScratchFolder.h"
#include "tests/support/TestSystem.h"

namespace {

using Files = std::map<std::string, std::string>;

// A folder with the old files A and B (C is new) and the new files beside them.
struct Folder {
  ScratchFolder scratch;
  Folder() {
    WriteBytes(scratch / "A", "old A");
    WriteBytes(scratch / "B", "old B");
    WriteBytes(scratch / "A.new", "new A");
    WriteBytes(scratch / "B.new", "new B");
    WriteBytes(scratch / "C.new", "new C");
  }
  std::filesystem::path Path() const { return Utf8Path(scratch.Path()); }
  // Every file of the folder with its bytes (a folder shows as "<folder>").
  Files Contents() const {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(Path())) {
      std::string name = entry.path().filename().string();
      files[name] = entry.is_directory() ? "<folder>" : ReadBytes(scratch / name);
    }
    return files;
  }
};

const Files kOld = {{"A", "old A"}, {"B", "old B"}};
const Files kNew = {{"A", "new A"}, {"B", "new B"}, {"C", "new C"}};
const std::vector<std::string> kNames = {"A", "B", "C"};

bool Never() { return false; }

// The replacement failed with the old files put back: the folder holds them and, besides, only
// the new files the caller wrote (and, named in also, what else may stay).
void ExpectOldFilesBack(const Folder& folder, const platform::Result<>& outcome,
                        std::initializer_list<const char*> also = {}) {
  EXPECT_NE(outcome.Error(), 0);
  EXPECT_FALSE(platform::UpdateJournalLeft(folder.Path()));
  Files contents = folder.Contents();
  for (const char* name : {"A.new", "B.new", "C.new"}) contents.erase(name);
  for (const char* name : also) contents.erase(name);
  EXPECT_EQ(contents, kOld);
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DataUpdate, ReplacesEveryFileAndLeavesNothingElse) {
  Folder folder;
  platform::Result<> outcome = platform::ReplaceFiles(folder.Path(), kNames, Never);
  EXPECT_EQ(outcome.Error(), 0);
  EXPECT_EQ(folder.Contents(), kNew);
}

// A stop asked at each step in turn, before the commit point and after it: the old files come
// back whole every time, and nothing of the update is left but the new files the caller wrote
// (before the journal, they are the caller's to remove).
TEST(DataUpdate, AStopAtAnyStepPutsEveryFileBack) {
  for (int stopAt = 1;; ++stopAt) {
    SCOPED_TRACE("stopped at step " + std::to_string(stopAt));
    Folder folder;
    int asked = 0;
    platform::Result<> outcome = platform::ReplaceFiles(folder.Path(), kNames, [&] { return ++asked == stopAt; });
    if (asked < stopAt) {
      EXPECT_EQ(outcome.Error(), 0);
      EXPECT_GT(stopAt, 5) << "a replacement of three files asks at least five times";
      break;
    }
    EXPECT_EQ(outcome.Error(), ECANCELED);
    ExpectOldFilesBack(folder, outcome);
  }
}

// The second rename fails after the commit point (a folder where the new file should be): the
// first file is put back. Wine renames a folder over a file; the case below is the Windows form.
TEST(DataUpdate, ARenameThatFailsAfterTheFirstPutsEveryFileBack) {
  Folder folder;
  std::filesystem::remove(Utf8Path(folder.scratch / "B.new"));
  std::filesystem::create_directories(Utf8Path(folder.scratch / "B.new/inside"));
  ExpectOldFilesBack(folder, platform::ReplaceFiles(folder.Path(), kNames, Never));
}

// The Windows form of the same: the second old file is open in another program, which lets no
// one rename over it.
TEST(DataUpdate, AFileHeldOpenByAnotherProgramPutsEveryFileBack) {
  Folder folder;
  std::shared_ptr<void> held = HoldOpenAsASpreadsheetDoes(folder.scratch / "B");
  if (!held) GTEST_SKIP() << "this system renames over an open file";
  platform::Result<> outcome = platform::ReplaceFiles(folder.Path(), kNames, Never);
  held.reset();
  // B's second name cannot go while B is held (Windows deletes no name of a file held so); the
  // next install's clean-up removes it. It is never read without a journal.
  ExpectOldFilesBack(folder, outcome, {"B.old"});
}

// A folder standing where a file is to be replaced: found before anything is replaced.
TEST(DataUpdate, AFolderInPlaceOfAnOldFileChangesNothing) {
  Folder folder;
  std::filesystem::remove(Utf8Path(folder.scratch / "B"));
  std::filesystem::create_directories(Utf8Path(folder.scratch / "B/inside"));
  platform::Result<> outcome = platform::ReplaceFiles(folder.Path(), kNames, Never);
  EXPECT_NE(outcome.Error(), 0);
  EXPECT_FALSE(platform::UpdateJournalLeft(folder.Path()));
  EXPECT_EQ(folder.Contents(),
            (Files{{"A", "old A"}, {"A.new", "new A"}, {"B", "<folder>"}, {"B.new", "new B"}, {"C.new", "new C"}}));
}

// What a replacement killed part-way leaves: A already replaced, B and C not. The journal says
// whether it was replacing (then it is finished) or putting back (then that is finished); until
// then a reader is shown the old set, never a mix.
TEST(DataUpdate, AJournalLeftByAKillIsSettledAndMeanwhileTheOldSetIsRead) {
  struct Case {
    const char* mode;
    Files settled;
  };
  for (const Case& c : {Case{"replace", kNew}, Case{"restore", kOld}}) {
    SCOPED_TRACE(c.mode);
    Folder folder;
    std::filesystem::rename(Utf8Path(folder.scratch / "A"), Utf8Path(folder.scratch / "A.old"));
    std::filesystem::rename(Utf8Path(folder.scratch / "A.new"), Utf8Path(folder.scratch / "A"));
    WriteBytes(folder.scratch / "B.old", "old B");
    WriteBytes(folder.scratch / platform::kUpdateJournalName, std::string(c.mode) + "\nA\t1\nB\t1\nC\t0\n");

    for (const char* name : {"A", "B"})
      EXPECT_EQ(Read(platform::FileToRead(folder.Path(), name)), std::string("old ") + name);
    EXPECT_FALSE(std::filesystem::exists(platform::FileToRead(folder.Path(), "C")));

    EXPECT_EQ(platform::SettleUpdate(folder.Path()).Error(), 0);
    EXPECT_EQ(folder.Contents(), c.settled);
    EXPECT_EQ(platform::FileToRead(folder.Path(), "A"), folder.Path() / "A");
  }
}

// Once every rename is done, the new set is whole and is what a reader gets.
TEST(DataUpdate, AReplacementWithEveryRenameDoneIsReadAsTheNewSet) {
  Folder folder;
  for (const char* name : {"A", "B"}) {
    std::string path = folder.scratch / name;
    std::filesystem::rename(Utf8Path(path), Utf8Path(path + ".old"));
    std::filesystem::rename(Utf8Path(path + ".new"), Utf8Path(path));
  }
  std::filesystem::rename(Utf8Path(folder.scratch / "C.new"), Utf8Path(folder.scratch / "C"));
  WriteBytes(folder.scratch / platform::kUpdateJournalName, "replace\nA\t1\nB\t1\nC\t0\n");
  for (const char* name : {"A", "B", "C"}) EXPECT_EQ(platform::FileToRead(folder.Path(), name), folder.Path() / name);
  EXPECT_EQ(platform::SettleUpdate(folder.Path()).Error(), 0);
  EXPECT_EQ(folder.Contents(), kNew);
}

// A journal naming a path outside the folder is not followed.
TEST(DataUpdate, AJournalNamingAPathOutsideTheFolderIsNotFollowed) {
  ScratchFolder scratch;
  std::filesystem::create_directory(Utf8Path(scratch / "data"));
  WriteBytes(scratch / "outside", "outside");
  WriteBytes(scratch / "outside.new", "planted");
  for (const char* journal : {"replace\n../outside\t0\n", "restore\n../outside\t0\n", "replace\nA\t2\n", "other\n"}) {
    SCOPED_TRACE(journal);
    WriteBytes(scratch / (std::string("data/") + platform::kUpdateJournalName), journal);
    EXPECT_EQ(platform::SettleUpdate(Utf8Path(scratch / "data")).Error(), EINVAL);
    EXPECT_EQ(ReadBytes(scratch / "outside"), "outside");
    EXPECT_EQ(platform::FileToRead(Utf8Path(scratch / "data"), "../outside"),
              Utf8Path(scratch / "data") / "../outside");
  }
}

TEST(FileLock, ReadersShareTheDataFolderAndAnInstallHoldsItAlone) {
  ScratchFolder scratch;
  std::filesystem::path data = Utf8Path(scratch.Path());
  using platform::FileLock;
  using platform::LockMode;
  platform::Result<FileLock> install = FileLock::OnDataFolder(data, LockMode::Exclusive, {});
  ASSERT_TRUE(install) << install.Error();
  EXPECT_EQ(FileLock::OnDataFolder(data, LockMode::Shared, {}).Error(), EWOULDBLOCK);
  install->Unlock();
  EXPECT_FALSE(install->Held());
  platform::Result<FileLock> first = FileLock::OnDataFolder(data, LockMode::Shared, {});
  platform::Result<FileLock> second = FileLock::OnDataFolder(data, LockMode::Shared, {});
  ASSERT_TRUE(first) << first.Error();
  EXPECT_TRUE(second) << second.Error();
  platform::Result<FileLock> another =
      FileLock::OnDataFolder(data, LockMode::Exclusive, std::chrono::milliseconds(100));
  EXPECT_FALSE(another);
  EXPECT_EQ(another.Error(), EWOULDBLOCK);
}

TEST(FileLock, AFileLockIsHeldByOneAndNeverTakenThroughALink) {
  ScratchFolder scratch;
  std::filesystem::path lock = Utf8Path(scratch / "updprobe.lock");
  using platform::FileLock;
  platform::Result<FileLock> first = FileLock::Take(lock, platform::LockMode::Exclusive, {});
  ASSERT_TRUE(first) << first.Error();
  EXPECT_EQ(FileLock::Take(lock, platform::LockMode::Exclusive, {}).Error(), EWOULDBLOCK);
  FileLock moved = std::move(*first);
  EXPECT_FALSE(first->Held());
  EXPECT_TRUE(moved.Held());
  EXPECT_EQ(FileLock::Take(lock, platform::LockMode::Exclusive, {}).Error(), EWOULDBLOCK);
  moved.Unlock();
  EXPECT_TRUE(FileLock::Take(lock, platform::LockMode::Exclusive, {}));

  WriteBytes(scratch / "target", "");
  std::error_code error;
  std::filesystem::create_symlink(Utf8Path(scratch / "target"), Utf8Path(scratch / "link.lock"), error);
  if (error) GTEST_SKIP() << "no symbolic links here";
  EXPECT_FALSE(FileLock::Take(Utf8Path(scratch / "link.lock"), platform::LockMode::Exclusive, {}));
}

// A reader that finds a journal settles it before it reads, when it can have the folder alone.
TEST(DataUpdate, AReaderSettlesAJournalFirst) {
  Folder folder;
  std::filesystem::rename(Utf8Path(folder.scratch / "A"), Utf8Path(folder.scratch / "A.old"));
  std::filesystem::rename(Utf8Path(folder.scratch / "A.new"), Utf8Path(folder.scratch / "A"));
  WriteBytes(folder.scratch / "B.old", "old B");
  WriteBytes(folder.scratch / platform::kUpdateJournalName, "replace\nA\t1\nB\t1\nC\t0\n");
  platform::Result<platform::FileLock> reading = platform::LockDataForReading(folder.Path(), std::chrono::seconds(5));
  EXPECT_TRUE(reading) << reading.Error();
  Files contents = folder.Contents();
  contents.erase("update.lock");  // Windows locks a file in the folder
  EXPECT_EQ(contents, kNew);
}

}  // namespace
