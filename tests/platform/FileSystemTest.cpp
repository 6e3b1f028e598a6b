// Paths and folders: the folder part of a path, deleting folder trees that hold links, and
// paths that hold a NUL byte.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/FileSystem.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(FileSystem, ExtractFileDirKeepsTheFolderPart) {
  struct DirCase {
    std::string path, folder;
  };
  const DirCase cases[] = {
      {"/usr/bin/x", "/usr/bin"},      {"/x", "/"}, {"a//b", "a//"}, {"x", ""}, {"a/b/", "a/b"}, {"/", "/"}, {"", ""},
      {"データ/北海道.dat", "データ"},
  };
  for (const DirCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(platform::ExtractFileDir(c.path).native(), c.folder);
  }
}

TEST(FileSystem, DeleteFolderTreeRemovesALinkToAFolderButNotItsTarget) {
  ScratchFolder scratch;
  WriteBytes(scratch / "target/kept.dat", "kept");
  fs::create_directory_symlink(scratch / "target", scratch / "link");
  platform::DeleteFolderTree(scratch / "link");
  EXPECT_FALSE(Exists(scratch / "link"));
  EXPECT_EQ(ReadBytes(scratch / "target/kept.dat"), "kept");
}

TEST(FileSystem, DeleteFolderTreeRemovesLinksInsideWithoutFollowingThem) {
  ScratchFolder scratch;
  WriteBytes(scratch / "outside.dat", "outside");
  WriteBytes(scratch / "outside-folder/kept.dat", "kept");
  WriteBytes(scratch / "都道府県/北海道.dat", "rows");
  fs::create_symlink(scratch / "outside.dat", scratch / "都道府県/file-link");
  fs::create_directory_symlink(scratch / "outside-folder", scratch / "都道府県/folder-link");
  platform::DeleteFolderTree(scratch / "都道府県");
  EXPECT_FALSE(Exists(scratch / "都道府県"));
  EXPECT_EQ(ReadBytes(scratch / "outside.dat"), "outside");
  EXPECT_EQ(ReadBytes(scratch / "outside-folder/kept.dat"), "kept");
}

TEST(FileSystem, DeleteFolderTreeOfAMissingFolderDoesNothing) {
  ScratchFolder scratch;
  WriteBytes(scratch / "other.dat", "other");
  EXPECT_NO_THROW(platform::DeleteFolderTree(scratch / "missing"));
  EXPECT_EQ(ReadBytes(scratch / "other.dat"), "other");
}

// The part before the NUL names a real file; neither call may reach it.
TEST(FileSystem, APathWithANulByteTouchesNothing) {
  ScratchFolder scratch;
  WriteBytes(scratch / "a", "real");
  const std::string path = (scratch / "a") + std::string(1, '\0') + "b";

  std::string bytes = "untouched";
  EXPECT_EQ(platform::ReadWholeFile(path, bytes), EINVAL);
  EXPECT_EQ(bytes, "untouched");

  platform::WriteResult result = platform::WriteWholeFile(path, "new");
  EXPECT_EQ(result.failure, platform::WriteFailure::Create);
  EXPECT_EQ(result.errnum, EINVAL);
  EXPECT_EQ(ReadBytes(scratch / "a"), "real");

  const std::string folderPath = (scratch / "f") + std::string(1, '\0') + "g";
  EXPECT_FALSE(platform::CreateFolder(folderPath));
  EXPECT_FALSE(Exists(scratch / "f"));
  platform::DeleteFolderTree(std::string(scratch.Path()) + std::string(1, '\0') + "x");
  EXPECT_EQ(ReadBytes(scratch / "a"), "real");
}

}  // namespace
