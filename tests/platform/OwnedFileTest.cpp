// The contract of OwnedFile.h, for both back ends: a file in a shared folder is read only when
// this user put it there, and neither it nor its folder is a link.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/OwnedFile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestSystem.h"

namespace {

namespace fs = std::filesystem;

// Reads path.dat from folders that differ in who owns them and in whether a link is involved. Each
// test prepares one such folder and turns the outcome into text, either the bytes or the error
// number. The wanted and the unwanted file hold different content, so a read that went through a
// link would show whose bytes it got. A refused file gives the same ENOENT as a missing one.
class OwnedFile : public ::testing::Test {
 protected:
  OwnedFile() {
    WriteBytes(scratch / "own/path.dat", "/opt/kelmora\r\n");
    WriteBytes(scratch / "elsewhere/path.dat", "/home/other/evil\r\n");
  }

  // The error, or "read: " and the bytes.
  static std::string Read(const std::string& folder) {
    platform::Result<std::string> bytes = platform::ReadOwnedFile(Utf8Path(folder), "path.dat");
    return bytes ? "read: " + *bytes : std::to_string(bytes.Error());
  }

  ScratchFolder scratch;
};

TEST_F(OwnedFile, ReadsTheUsersOwnFile) { EXPECT_EQ(Read(scratch / "own"), "read: /opt/kelmora\r\n"); }

TEST_F(OwnedFile, AMissingEntryOrAFolderInPlaceOfTheFileIsNotRead) {
  // This makes path.dat itself a folder.
  fs::create_directories(Utf8Path(scratch / "folder-as-file/path.dat"));
  const std::string nothing = std::to_string(ENOENT);
  EXPECT_EQ(Read(scratch / "missing"), nothing);
  EXPECT_EQ(Read(scratch / "folder-as-file"), nothing);
}

TEST_F(OwnedFile, LinkedEntriesAreNotRead) {
  fs::create_directory(Utf8Path(scratch / "linked-file"));
  // Each case has one link only: first the folder, then the file inside a real folder, so each
  // check has to work alone.
  if (!MakeFolderLink(scratch / "linked-folder", scratch / "elsewhere") ||
      !MakeFileLink(scratch / "linked-file/path.dat", scratch / "elsewhere/path.dat"))
    GTEST_SKIP() << kNoLinks;
  const std::string nothing = std::to_string(ENOENT);
  EXPECT_EQ(Read(scratch / "linked-folder"), nothing);
  EXPECT_EQ(Read(scratch / "linked-file"), nothing);
}

// The test makes the entries; the ordinary user reads them.
TEST_F(OwnedFile, EntriesOfAnotherUserAreNotRead) {
  if (!NoOtherUser().empty()) GTEST_SKIP() << NoOtherUser();
  // Others may pass through the scratch folder but not list it, which is enough for the ordinary
  // user to reach the full paths below.
  fs::permissions(Utf8Path(scratch.Path()), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::create_directories(Utf8Path(scratch / "work/out"));
  WriteBytes(scratch / "work/foreign-file/path.dat", "/home/other/evil\r\n");
  // Only the folder changes hands here and only the file in the next case, so one foreign entry
  // must be enough for a refusal. In "mine" both are given.
  GiveToOrdinaryUser(scratch / "work/foreign-file");
  WriteBytes(scratch / "work/foreign-folder/path.dat", "/home/other/evil\r\n");
  GiveToOrdinaryUser(scratch / "work/foreign-folder/path.dat");
  WriteBytes(scratch / "work/mine/path.dat", "/opt/kelmora\r\n");
  GiveToOrdinaryUser(scratch / "work/mine");
  GiveToOrdinaryUser(scratch / "work/mine/path.dat");
  // The three outcomes are joined with "|" because the call returns a single string.
  std::string findings = AsOrdinaryUser(scratch / "work/out", [&] {
    return Read(scratch / "work/foreign-file") + "|" + Read(scratch / "work/foreign-folder") + "|" +
           Read(scratch / "work/mine");
  });
  const std::string nothing = std::to_string(ENOENT);
  EXPECT_EQ(findings, nothing + "|" + nothing + "|read: /opt/kelmora\r\n");
}

}  // namespace
