// install-user.sh from the unpacked bundle, with HOME in a scratch folder: the program folder
// under ~/.local/share/kelmora, a desktop entry and metainfo that the freedesktop and AppStream
// validators accept, the icon at each size, and an uninstall that takes exactly that away again.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "Command.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TreeSnapshot.h"

namespace {

const std::string kBundle = KELMORA_BUNDLE;
const std::string kEntry = ".local/share/applications/org.kelmora.Kelmora.desktop";
const std::string kMetainfo = ".local/share/metainfo/org.kelmora.Kelmora.metainfo.xml";
const std::string kProgramFolder = ".local/share/kelmora";

// Width and height from a PNG file's header chunk.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& path) {
  std::string bytes = ReadBytes(path);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
  };
  return {word(16), word(20)};
}

// The files of a tree, without its folders: an uninstall may leave the folders it found empty.
TreeSnapshot FilesOf(const std::string& root) {
  TreeSnapshot files = SnapshotTree(root);
  std::erase_if(files, [](const auto& item) { return item.second.type == 'd'; });
  return files;
}

class UserInstall : public ::testing::Test {
 protected:
  // A home folder named name inside the scratch folder.
  void SetHome(const std::string& name) {
    home = scratch / name;
    std::filesystem::create_directories(home);
    environment.Set("HOME", home);
    environment.Set("XDG_DATA_HOME", std::nullopt);
  }
  std::string Home(const std::string& relative) const { return home + "/" + relative; }

  ScratchFolder scratch;
  ScopedEnvironment environment;
  std::string home;
};

struct HomeCase {
  const char* label;
  const char* name;
  const char* execTail;  // the Exec value after the scratch folder's path
};

void PrintTo(const HomeCase& home, std::ostream* out) { *out << home.name; }

class InstallIntoHome : public UserInstall, public ::testing::WithParamInterface<HomeCase> {};

// The Exec key quotes the program's path and escapes what is special inside the quotes and in a
// string value, so that odd home folders still start the program.
INSTANTIATE_TEST_SUITE_P(Homes, InstallIntoHome,
                         ::testing::Values(HomeCase{"Plain", "home", "/home/.local/share/kelmora/Kelmora\""},
                                           HomeCase{"Space", "my home", "/my home/.local/share/kelmora/Kelmora\""},
                                           HomeCase{"QuotedCharacters", R"(a$b`c"d\e%f&g)",
                                                    R"(/a\\$b\\`c\\"d\\\\e%%f&g/.local/share/kelmora/Kelmora")"}),
                         [](const auto& test) { return std::string(test.param.label); });

TEST_P(InstallIntoHome, PutsTheProgramFolderTheEntryTheMetainfoAndTheIcons) {
  SetHome(GetParam().name);
  CommandResult install = RunCommand("'" + kBundle + "/install-user.sh'");
  ASSERT_EQ(install.exitCode, 0) << install.output;

  EXPECT_EQ(TreeDifference(SnapshotTree(kBundle), SnapshotTree(Home(kProgramFolder))), "");

  std::string entry = ReadBytes(Home(kEntry));
  EXPECT_NE(entry.find("\nExec=\"" + scratch.Path() + GetParam().execTail + "\n"), std::string::npos) << entry;
  CommandResult entryCheck = RunCommand("desktop-file-validate \"$HOME/" + kEntry + "\"");
  EXPECT_EQ(entryCheck.exitCode, 0);
  EXPECT_EQ(entryCheck.output, "");
  CommandResult metainfoCheck = RunCommand("appstreamcli validate --no-net \"$HOME/" + kMetainfo + "\"");
  EXPECT_EQ(metainfoCheck.exitCode, 0) << metainfoCheck.output;

  for (std::uint32_t size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    std::string name = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(PngSize(Home(".local/share/icons/hicolor/" + name + "/apps/org.kelmora.Kelmora.png")),
              std::make_pair(size, size))
        << name;
  }
  EXPECT_EQ(ReadBytes(Home(".local/share/icons/hicolor/scalable/apps/org.kelmora.Kelmora.svg")),
            ReadBytes(kBundle + "/desktop/icons/kelmora.svg"));
}

TEST_F(UserInstall, AnotherInstallReplacesTheProgramFolderWhole) {
  SetHome("home");
  ASSERT_EQ(RunCommand("'" + kBundle + "/install-user.sh'").exitCode, 0);
  WriteBytes(Home(kProgramFolder + "/left-over"), "");
  WriteBytes(Home(kProgramFolder + "/data/KEN_ALL.CSV"), "changed");
  ASSERT_EQ(RunCommand("'" + kBundle + "/install-user.sh'").exitCode, 0);
  EXPECT_EQ(TreeDifference(SnapshotTree(kBundle), SnapshotTree(Home(kProgramFolder))), "");
}

TEST_F(UserInstall, TheInstalledScriptUninstallsExactlyWhatWasInstalled) {
  SetHome("home");
  WriteBytes(Home(".local/share/applications/other.desktop"), "[Desktop Entry]\n");
  std::filesystem::create_directories(Home(".local/share/icons/hicolor/48x48/apps"));
  WriteBytes(Home(".local/share/icons/hicolor/48x48/apps/other.png"), "");
  TreeSnapshot before = FilesOf(home);

  ASSERT_EQ(RunCommand("'" + kBundle + "/install-user.sh'").exitCode, 0);
  CommandResult uninstall = RunCommand("\"$HOME/" + kProgramFolder + "/install-user.sh\" --uninstall");
  EXPECT_EQ(uninstall.exitCode, 0) << uninstall.output;
  EXPECT_EQ(TreeDifference(before, FilesOf(home)), "");
  EXPECT_FALSE(Exists(Home(kProgramFolder)));
}

TEST_F(UserInstall, FollowsXdgDataHome) {
  SetHome("home");
  std::string dataHome = scratch / "data home";
  environment.Set("XDG_DATA_HOME", dataHome);
  ASSERT_EQ(RunCommand("'" + kBundle + "/install-user.sh'").exitCode, 0);
  EXPECT_TRUE(Exists(dataHome + "/kelmora/Kelmora"));
  EXPECT_TRUE(Exists(dataHome + "/applications/org.kelmora.Kelmora.desktop"));
  EXPECT_TRUE(FilesOf(home).empty());
}

}  // namespace
