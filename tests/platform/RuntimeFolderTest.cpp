// The contract of RuntimeFolder.h, for both back ends: the session's folder when it is a
// private folder of the user, else the user's own folder in the shared one, and nothing when
// what is found there could have been planted by someone else. The shared folder is a scratch
// one, open to all as /tmp is; on Linux the findings run as nobody when the tests run as root, so
// that entries the test makes are another user's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/FileSystem.h"
#include "platform/RuntimeFolder.h"
#include "platform/Utf8.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestSystem.h"

namespace {

namespace fs = std::filesystem;
using platform::EntryCheck;
using platform::EntryKind;

// A shared folder as /tmp is, and a session folder of the user, inside a scratch folder that
// the ordinary user may pass through.
class RuntimeFolderSetting : public ::testing::Test {
 protected:
  RuntimeFolderSetting() {
    fs::permissions(Utf8Path(scratch.Path()), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directories(Utf8Path(Shared()));
    OpenToOthers(Shared());
    fs::create_directories(Utf8Path(scratch / "work"));
    EXPECT_TRUE(platform::CreatePrivateFolder(Utf8Path(Session())));
  }

  std::string Shared() const { return scratch / "shared"; }
  std::string Session() const { return scratch / "work/session"; }
  // The user's own folder in the shared folder, for the user the findings run as, as UTF-8 text.
  std::string Fallback() {
    std::string name = AsOrdinaryUser(scratch / "work", [] {
      platform::Result<std::string> own = platform::UserRuntimeFolderName();
      return own ? *own : std::string();
    });
    EXPECT_FALSE(name.empty()) << "the user's identity could not be read";
    return platform::UnicodeToUtf8(platform::PathText(Utf8Path(Shared()) / name));
  }

  // Finds the runtime folder as the ordinary user, with session as the session's folder ("":
  // none); gives "session", "fallback" or another folder, with " (not private)" when it is not
  // a private folder of the user, or "none: " and the problem.
  std::string FindAsUser(const std::string& session) {
    std::string fallback = Fallback();
    return AsOrdinaryUser(scratch / "work", [&] {
      platform::Result<fs::path> found = platform::FindRuntimeFolder(Utf8Path(session), Utf8Path(Shared()));
      if (!found) return "none: " + platform::UnicodeToUtf8(found.Reason());
      bool privateFolder = platform::CheckOwnEntry(*found, EntryKind::PrivateFolder) == EntryCheck::Own;
      std::string where = *found == Utf8Path(session)    ? "session"
                          : *found == Utf8Path(fallback) ? "fallback"
                                                         : platform::UnicodeToUtf8(platform::PathText(*found));
      return where + (privateFolder ? "" : " (not private)");
    });
  }

  std::string Text(const std::string& path) { return platform::UnicodeToUtf8(platform::PathText(Utf8Path(path))); }

  ScratchFolder scratch;
};

TEST_F(RuntimeFolderSetting, ThePrivateSessionFolderIsUsed) {
  GiveToOrdinaryUser(Session());
  EXPECT_EQ(FindAsUser(Session()), "session");
}

// A session folder that is not safe to use, or none: the user's folder in the shared one, made
// private. A folder that others may change is the drift this guards against on Windows, where
// the user's temporary folder was once taken unchecked.
TEST_F(RuntimeFolderSetting, OtherwiseAPrivateFolderInTheSharedOneIsMade) {
  fs::create_directories(Utf8Path(scratch / "work/open"));
  OpenToOthers(scratch / "work/open");
  GiveToOrdinaryUser(scratch / "work/open");
  const std::string cases[] = {"", "relative/session", scratch / "work/missing", scratch / "work/open"};
  for (const std::string& session : cases) {
    SCOPED_TRACE(session);
    EXPECT_EQ(FindAsUser(session), "fallback");
  }
  EXPECT_EQ(FindAsUser(scratch / "work/open"), "fallback") << "made once, then found";
}

TEST_F(RuntimeFolderSetting, ALinkToAPrivateFolderIsNotUsed) {
  GiveToOrdinaryUser(Session());
  if (!MakeFolderLink(scratch / "work/link", Session())) GTEST_SKIP() << kNoLinks;
  EXPECT_EQ(FindAsUser(scratch / "work/link"), "fallback");
}

TEST_F(RuntimeFolderSetting, TheSystemsOwnChoiceIsAPrivateFolderOfTheUser) {
  // An open folder where the system would look first, as a %TMP% or $XDG_RUNTIME_DIR set to one.
  fs::create_directories(Utf8Path(scratch / "work/open"));
  OpenToOthers(scratch / "work/open");
  ScopedEnvironment environment;
  environment.Set(platform::kPathDelimiter == '\\' ? "TMP" : "XDG_RUNTIME_DIR", scratch / "work/open");
  platform::Result<fs::path> folder = platform::PrivateRuntimeFolder();
  ASSERT_TRUE(folder) << platform::UnicodeToUtf8(folder.Reason());
  EXPECT_NE(*folder, Utf8Path(scratch / "work/open"));
  EXPECT_EQ(platform::CheckOwnEntry(*folder, EntryKind::PrivateFolder), EntryCheck::Own);
  platform::Result<fs::path> handshake = platform::HandshakeFolderPath();
  ASSERT_TRUE(handshake) << platform::UnicodeToUtf8(handshake.Reason());
  EXPECT_EQ(*handshake, *folder / "kelmora");
}

// What another user planted in the shared folder under the user's name is refused, and the
// problem names it and says why; as is a folder of the user's own that others may change.
struct PlantedCase {
  std::string name;
  void (*plant)(const std::string& path, const std::string& scratch);
  bool needsOtherUser, needsLinks;
  std::string reason;
};

void PrintTo(const PlantedCase& c, std::ostream* out) { *out << c.name; }

class PlantedRuntimeFolder : public RuntimeFolderSetting, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedRuntimeFolder, IsRefusedWithItsReason) {
  const PlantedCase& c = GetParam();
  if (c.needsOtherUser && !NoOtherUser().empty()) GTEST_SKIP() << NoOtherUser();
  std::string path = Fallback();
  c.plant(path, scratch.Path());
  if (c.needsLinks && !Exists(path)) GTEST_SKIP() << kNoLinks;
  EXPECT_EQ(FindAsUser(""),
            "none: \"" + Text(path) + "\" は" + c.reason + "\n本人だけが使える一時フォルダーを用意できません。");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedRuntimeFolder,
    ::testing::Values(PlantedCase{"folder_of_another_user",
                                  [](const std::string& path, const std::string&) {
                                    EXPECT_TRUE(platform::CreatePrivateFolder(Utf8Path(path)));
                                  },
                                  true, false, "ほかのユーザーが所有しています。"},
                      PlantedCase{"open_folder_of_another_user",
                                  [](const std::string& path, const std::string&) {
                                    fs::create_directory(Utf8Path(path));
                                    OpenToOthers(path);
                                  },
                                  true, false, "ほかのユーザーが所有しています。"},
                      PlantedCase{"link_to_a_folder_of_the_user",
                                  [](const std::string& path, const std::string& scratch) {
                                    MakeFolderLink(path, scratch + "/work/session");
                                  },
                                  false, true, "シンボリック リンクです。"},
                      PlantedCase{"file", [](const std::string& path, const std::string&) { WriteBytes(path, "x"); },
                                  false, false, "フォルダーではありません。"},
                      PlantedCase{"the_users_folder_open_to_others",
                                  [](const std::string& path, const std::string&) {
                                    fs::create_directory(Utf8Path(path));
                                    OpenToOthers(path);
                                    GiveToOrdinaryUser(path);
                                  },
                                  false, false, "ほかのユーザーもアクセスできます。"}),
    [](const ::testing::TestParamInfo<PlantedCase>& row) { return row.param.name; });

TEST(RuntimeFolderEntries, TheChecksTellTheKindAndTheOwner) {
  ScratchFolder scratch;
  WriteBytes(scratch / "file", "x");
  fs::create_directory(Utf8Path(scratch / "folder"));
  EXPECT_TRUE(platform::CreatePrivateFolder(Utf8Path(scratch / "private")));
  auto check = [](const std::string& path, EntryKind kind) { return platform::CheckOwnEntry(Utf8Path(path), kind); };
  EXPECT_EQ(check(scratch / "file", EntryKind::File), EntryCheck::Own);
  EXPECT_EQ(check(scratch / "folder", EntryKind::File), EntryCheck::NotAFile);
  EXPECT_EQ(check(scratch / "file", EntryKind::Folder), EntryCheck::NotAFolder);
  EXPECT_EQ(check(scratch / "missing", EntryKind::Folder), EntryCheck::Missing);
  EXPECT_EQ(check(scratch / "private", EntryKind::PrivateFolder), EntryCheck::Own);
  OpenToOthers(scratch / "private");
  EXPECT_EQ(check(scratch / "private", EntryKind::PrivateFolder), EntryCheck::OpenToOthers);
  EXPECT_EQ(check(scratch / "private", EntryKind::Folder), EntryCheck::Own);
  EXPECT_EQ(platform::DistrustText(Utf8Path(scratch / "file"), EntryCheck::NotAFolder),
            u"\"" + platform::PathText(Utf8Path(scratch / "file")) + u"\" はフォルダーではありません。");
  EXPECT_EQ(platform::DistrustText(Utf8Path(scratch / "file"), EntryCheck::Own), u"");

  if (!MakeFileLink(scratch / "link", scratch / "file")) GTEST_SKIP() << kNoLinks;
  EXPECT_EQ(check(scratch / "link", EntryKind::File), EntryCheck::Link) << "a link is not followed";
}

}  // namespace
