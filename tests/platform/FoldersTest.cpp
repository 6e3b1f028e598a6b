// The temporary folder, the folder test and the deletion's answer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/FileSystem.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Checks the folder functions on POSIX, with symbolic links and permission bits set directly
// through the system. The environment decides the temporary folder; the other tests build entries
// in a scratch folder and ask about them. The deletion that must fail runs in a child process,
// which hands its answer back as text.
TEST(Folders, TempFolderPathPrefersTheUsersRuntimeFolder) {
  struct TempCase {
    std::optional<std::string> runtime, tmpdir;
    std::string path;
  };
  const std::string tooLong = "/" + std::string(258, 'x');
  // The first variable wins unless it is unset or empty, then the second, then /tmp/. The last two
  // rows are the limit: 258 characters plus the slash make 259 and pass, 259 plus the slash do
  // not.
  const TempCase cases[] = {
      {"/run/user/1000", "/var/tmp", "/run/user/1000/"},
      {"/run/user/1000/", std::nullopt, "/run/user/1000/"},
      {"", "/var/tmp", "/var/tmp/"},
      {std::nullopt, "/var/tmp", "/var/tmp/"},
      {std::nullopt, std::nullopt, "/tmp/"},
      {std::nullopt, "", "/tmp/"},
      {tooLong.substr(0, 258), std::nullopt, tooLong.substr(0, 258) + "/"},
      {tooLong, std::nullopt, ""},
  };
  for (const TempCase& c : cases) {
    SCOPED_TRACE(c.path);
    ScopedEnvironment environment;
    environment.Set("XDG_RUNTIME_DIR", c.runtime);
    environment.Set("TMPDIR", c.tmpdir);
    // The native text is compared character by character, so a missing or doubled slash at the end
    // shows. A too long folder gives an empty path.
    EXPECT_EQ(platform::TempFolderPath().native(), c.path);
  }
}

TEST(Folders, IsFolderHoldsForFoldersAndLinksToThem) {
  ScratchFolder scratch;
  fs::create_directory(scratch / "folder");
  WriteBytes(scratch / "file", "");
  fs::create_directory_symlink(scratch / "folder", scratch / "link");
  // A symbolic link can be made to a target that does not exist; the folder test follows it and
  // finds nothing.
  fs::create_directory_symlink(scratch / "missing", scratch / "dangling");
  EXPECT_TRUE(platform::IsFolder(scratch / "folder"));
  EXPECT_TRUE(platform::IsFolder(scratch / "link"));
  EXPECT_TRUE(platform::IsFolder(scratch.Path() + "//folder"));
  EXPECT_FALSE(platform::IsFolder(scratch / "file"));
  EXPECT_FALSE(platform::IsFolder(scratch / "missing"));
  EXPECT_FALSE(platform::IsFolder(scratch / "dangling"));
  EXPECT_FALSE(platform::IsFolder(""));
}

TEST(Folders, DeleteFolderTreeSaysWhetherTheFolderIsGone) {
  ScratchFolder scratch;
  WriteBytes(scratch / "tree/update/inner.dat", "x");
  EXPECT_TRUE(platform::DeleteFolderTree(scratch / "tree"));
  EXPECT_FALSE(Exists(scratch / "tree"));
  // Nothing being left at the path counts as success, even when this call had nothing to delete.
  EXPECT_TRUE(platform::DeleteFolderTree(scratch / "tree"));

  // A folder whose content cannot be removed stays, and says so; as an ordinary user, since
  // permissions do not stop root.
  WriteBytes(scratch / "locked/tree/inner.dat", "x");
  ::chmod((scratch / "locked/tree").c_str(), 0500);
  // Mode 0500 lets the owner list and enter the folder but not remove inner.dat from it, so the
  // folder cannot be emptied.
  EXPECT_EQ(
      RunInChild({true, scratch.Path(), -1},
                 [&] { return std::string(platform::DeleteFolderTree(scratch / "locked/tree") ? "gone" : "kept"); }),
      "kept");
}

}  // namespace
