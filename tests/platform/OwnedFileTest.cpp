// Reading a file from a shared folder only when this user put it there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/OwnedFile.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

class OwnedFile : public ::testing::Test {
 protected:
  OwnedFile() {
    WriteBytes(scratch / "own/path.dat", "/opt/kelmora\r\n");
    WriteBytes(scratch / "elsewhere/path.dat", "/home/other/evil\r\n");
  }

  int Read(const std::string& folder, std::string& bytes) { return platform::ReadOwnedFile(folder, "path.dat", bytes); }

  ScratchFolder scratch;
};

TEST_F(OwnedFile, ReadsTheUsersOwnFile) {
  std::string bytes;
  EXPECT_EQ(Read(scratch / "own", bytes), 0);
  EXPECT_EQ(bytes, "/opt/kelmora\r\n");
}

TEST_F(OwnedFile, MissingOrLinkedEntriesAreNotRead) {
  fs::create_directory_symlink(scratch / "elsewhere", scratch / "linked-folder");
  fs::create_directory(scratch / "linked-file");
  fs::create_symlink(scratch / "elsewhere/path.dat", scratch / "linked-file/path.dat");
  fs::create_directories(scratch / "folder-as-file/path.dat");
  const std::string cases[] = {scratch / "missing", scratch / "linked-folder", scratch / "linked-file",
                               scratch / "folder-as-file"};
  for (const std::string& folder : cases) {
    SCOPED_TRACE(folder);
    std::string bytes = "untouched";
    EXPECT_EQ(Read(folder, bytes), ENOENT);
    EXPECT_EQ(bytes, "untouched");
  }
}

TEST_F(OwnedFile, EntriesOfAnotherUserAreNotRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  WriteBytes(scratch / "foreign-file/path.dat", "/home/other/evil\r\n");
  ASSERT_EQ(::chown((scratch / "foreign-file/path.dat").c_str(), kNobody, kNobody), 0);
  WriteBytes(scratch / "foreign-folder/path.dat", "/home/other/evil\r\n");
  ASSERT_EQ(::chown((scratch / "foreign-folder").c_str(), kNobody, kNobody), 0);
  for (const std::string& folder : {scratch / "foreign-file", scratch / "foreign-folder"}) {
    SCOPED_TRACE(folder);
    std::string bytes;
    EXPECT_EQ(Read(folder, bytes), ENOENT);
  }
}

}  // namespace
