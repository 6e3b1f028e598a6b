// The user's private runtime folder: $XDG_RUNTIME_DIR when it is a private folder of the user,
// else kelmora-<uid> in the shared temporary folder, and nothing when what is found there could
// have been planted by someone else. The shared folder is a scratch one, open to all as /tmp is;
// the user is nobody, so that entries planted by root are another user's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/RuntimeFolder.h"
#include "platform/Utf8.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// A shared folder as /tmp is, and a session folder of the user, inside a scratch folder that
// the unprivileged user may pass through.
class RuntimeFolderSetting : public ::testing::Test {
 protected:
  RuntimeFolderSetting() {
    fs::permissions(scratch.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directories(Shared());
    fs::permissions(Shared(), fs::perms::all | fs::perms::sticky_bit);
    fs::create_directories(Session());
    fs::permissions(Session(), fs::perms::owner_all);
  }

  std::string Shared() const { return scratch / "shared"; }
  std::string Session() const { return scratch / "work/session"; }
  // The runtime folder's name in the shared folder for the user the findings run as.
  static std::string Fallback(const std::string& shared) { return shared + "/kelmora-" + std::to_string(::getuid()); }

  // Finds the runtime folder as the unprivileged user, with xdg as $XDG_RUNTIME_DIR ("" unset);
  // gives the folder, or "none: " and the problem.
  std::string FindAsUser(const std::string& xdg) {
    return RunInChild({true, scratch / "work", -1}, [&] {
      platform::RuntimeFolder found = platform::FindRuntimeFolder(xdg.empty() ? nullptr : xdg.c_str(), Shared());
      if (found.path.empty()) return "none: " + platform::UnicodeToUtf8(found.problem);
      struct stat info {};
      ::lstat(found.path.c_str(), &info);
      bool privateFolder = S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 0777) == 0700;
      std::string where = found.path == xdg ? "session" : found.path == Fallback(Shared()) ? "fallback" : found.path;
      return where + (privateFolder ? "" : " (not private)");
    });
  }

  // The fallback's name for the unprivileged user, as the parent sees it.
  std::string UserFallback() const {
    return Shared() + "/kelmora-" + std::to_string(::geteuid() == 0 ? 65534 : ::getuid());
  }

  ScratchFolder scratch;
};

TEST_F(RuntimeFolderSetting, ThePrivateSessionFolderIsUsed) { EXPECT_EQ(FindAsUser(Session()), "session"); }

// A session folder that is not safe to use, or none: the folder in the shared one, made private.
TEST_F(RuntimeFolderSetting, OtherwiseAPrivateFolderInTheSharedOneIsMade) {
  fs::create_directories(scratch / "work/open");
  fs::permissions(scratch / "work/open", fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read);
  fs::create_directory_symlink(Session(), scratch / "work/link");
  const std::string cases[] = {"", "relative/session", scratch / "work/missing", scratch / "work/open",
                               scratch / "work/link"};
  for (const std::string& xdg : cases) {
    SCOPED_TRACE(xdg);
    EXPECT_EQ(FindAsUser(xdg), "fallback");
  }
}

// What another user (root here) planted in the shared folder under the user's name is refused,
// and the problem names it and says why; as is a folder of the user's own that others may enter.
struct PlantedCase {
  std::string name;
  void (*plant)(const std::string& path, const std::string& scratch);
  bool needsRoot;
  std::string reason;
};

void PrintTo(const PlantedCase& c, std::ostream* out) { *out << c.name; }

class PlantedRuntimeFolder : public RuntimeFolderSetting, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedRuntimeFolder, IsRefusedWithItsReason) {
  const PlantedCase& c = GetParam();
  if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "only root can plant an entry as another user";
  c.plant(UserFallback(), scratch.Path());
  EXPECT_EQ(FindAsUser(""),
            "none: \"" + UserFallback() + "\" は" + c.reason + "\n本人だけが使える一時フォルダーを用意できません。");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedRuntimeFolder,
    ::testing::Values(PlantedCase{"folder_of_another_user",
                                  [](const std::string& path, const std::string&) {
                                    fs::create_directory(path);
                                    fs::permissions(path, fs::perms::owner_all);
                                  },
                                  true, "ほかのユーザーが所有しています。"},
                      PlantedCase{"open_folder_of_another_user",
                                  [](const std::string& path, const std::string&) {
                                    fs::create_directory(path);
                                    fs::permissions(path, fs::perms::all);
                                  },
                                  true, "ほかのユーザーが所有しています。"},
                      PlantedCase{"link_to_a_folder_of_the_user",
                                  [](const std::string& path, const std::string& scratch) {
                                    fs::create_directory_symlink(scratch + "/work/session", path);
                                  },
                                  false, "シンボリック リンクです。"},
                      PlantedCase{"file", [](const std::string& path, const std::string&) { WriteBytes(path, "x"); },
                                  false, "フォルダーではありません。"},
                      PlantedCase{"the_users_folder_open_to_others",
                                  [](const std::string& path, const std::string&) {
                                    fs::create_directory(path);
                                    fs::permissions(
                                        path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
                                    if (::geteuid() == 0) ::chown(path.c_str(), 65534, 65534);
                                  },
                                  false, "ほかのユーザーもアクセスできます。"}),
    [](const ::testing::TestParamInfo<PlantedCase>& row) { return row.param.name; });

TEST(RuntimeFolderEntries, TheChecksDoNotFollowLinks) {
  ScratchFolder scratch;
  WriteBytes(scratch / "file", "x");
  fs::create_symlink(scratch / "file", scratch / "link");
  fs::create_directory(scratch / "folder");
  using platform::CheckOwnEntry, platform::EntryCheck, platform::EntryKind;
  EXPECT_EQ(CheckOwnEntry(scratch / "file", EntryKind::File), EntryCheck::Own);
  EXPECT_EQ(CheckOwnEntry(scratch / "link", EntryKind::File), EntryCheck::Link);
  EXPECT_EQ(CheckOwnEntry(scratch / "folder", EntryKind::File), EntryCheck::NotAFile);
  EXPECT_EQ(CheckOwnEntry(scratch / "file", EntryKind::Folder), EntryCheck::NotAFolder);
  EXPECT_EQ(CheckOwnEntry(scratch / "missing", EntryKind::Folder), EntryCheck::Missing);
  EXPECT_EQ(platform::DistrustText(scratch / "link", EntryCheck::Link),
            u"\"" + platform::Utf8ToUnicode(scratch / "link") + u"\" はシンボリック リンクです。");
}

}  // namespace
