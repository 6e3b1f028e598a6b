// The launcher as a real process: with nothing to do, with path files it reads or refuses, and
// starting the new Kelmora and bringing it to the front on an X11 display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Desktop.h"
#include "ProgramFolder.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Without a handshake folder the launcher shows nothing: it needs no display for that.
TEST(LauncherProgram, WithoutTheHandshakeFolderItEndsAtOnceWithZero) {
  ProgramFolder folder;
  ChildProcess::Environment environment = folder.Environment();
  environment["DISPLAY"] = std::nullopt;
  ChildProcess launcher(folder.Program() + "/launcher", environment);
  EXPECT_EQ(launcher.Wait(20s), 0);
}

class LauncherOnScreen : public ::testing::Test {
 protected:
  // Closes the completion message, which the launcher shows first whenever it has work.
  void CloseCompletion() {
    platform::WindowHandle completion = desktop.Await(u"情報");
    ASSERT_NE(completion, platform::kNoWindow);
    desktop.Close(completion);
  }

  Desktop desktop;
};

TEST_F(LauncherOnScreen, StartsKelmoraFromThePathFileInAnyEncodingAndBringsItToTheFront) {
  // The folder names are ASCII: each byte becomes one UTF-16 unit.
  auto utf16 = [](const std::string& text, bool bigEndian) {
    std::string bytes;
    for (char c : text) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
  };
  const std::string cases[] = {"utf-8", "utf-16le", "utf-16be"};
  for (const std::string& encoding : cases) {
    SCOPED_TRACE(encoding);
    ProgramFolder folder;
    std::string line = folder.Program() + "\r\n/elsewhere\r\n";
    std::string bytes = encoding == "utf-8"      ? "\xEF\xBB\xBF" + line
                        : encoding == "utf-16le" ? "\xFF\xFE" + utf16(line, false)
                                                 : "\xFE\xFF" + utf16(line, true);
    WriteBytes(folder.Handshake() + "/my_app_save_path.dat", bytes);
    auto launcher = folder.StartLauncher();
    CloseCompletion();

    platform::WindowHandle kelmora = desktop.Await(u"Kelmora");
    ASSERT_NE(kelmora, platform::kNoWindow);
    EXPECT_EQ(launcher->Wait(20s), 0);
    EXPECT_TRUE(Eventually([&] { return desktop.Focused() == kelmora; }));
    EXPECT_FALSE(Exists(folder.Handshake())) << "the new Kelmora deleted it";
    desktop.Close(kelmora);
    EXPECT_TRUE(Eventually([&] { return folder.GuardFree(); }));
  }
}

// A missing path file and one that another user could have planted end the same way: after the
// completion message, the report of the file that cannot be opened or was refused, then exit
// code 1, and no Kelmora.
struct RefusedCase {
  std::string name;
  void (*make)(const ProgramFolder&);
  bool needsRoot;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class LauncherRefusal : public LauncherOnScreen, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(LauncherRefusal, APathFileThatIsMissingOrNotTheUsersOwnIsReported) {
  const RefusedCase& c = GetParam();
  if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  ProgramFolder folder;
  c.make(folder);
  auto launcher = folder.StartLauncher();
  CloseCompletion();
  platform::WindowHandle report = desktop.Await(u"launcher");
  ASSERT_NE(report, platform::kNoWindow) << "the report is captioned with the program's name";
  desktop.Close(report);
  EXPECT_EQ(launcher->Wait(20s), 1);
  EXPECT_TRUE(fs::is_directory(folder.Handshake())) << "the launcher changes nothing";
  EXPECT_TRUE(folder.GuardFree()) << "no Kelmora was started";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherRefusal,
    ::testing::Values(
        RefusedCase{"missing", [](const ProgramFolder& f) { fs::create_directory(f.Handshake()); }, false},
        RefusedCase{"a_link",
                    [](const ProgramFolder& f) {
                      WriteBytes(f.Temp() + "/planted.dat", f.Program() + "\r\n");
                      fs::create_directory(f.Handshake());
                      fs::create_symlink(f.Temp() + "/planted.dat", f.Handshake() + "/my_app_save_path.dat");
                    },
                    false},
        RefusedCase{"another_users_file",
                    [](const ProgramFolder& f) {
                      WriteBytes(f.Handshake() + "/my_app_save_path.dat", f.Program() + "\r\n");
                      ASSERT_EQ(::chown((f.Handshake() + "/my_app_save_path.dat").c_str(), 65534, 65534), 0);
                    },
                    true},
        RefusedCase{"another_users_folder",
                    [](const ProgramFolder& f) {
                      WriteBytes(f.Handshake() + "/my_app_save_path.dat", f.Program() + "\r\n");
                      ASSERT_EQ(::chown(f.Handshake().c_str(), 65534, 65534), 0);
                    },
                    true}),
    [](const ::testing::TestParamInfo<RefusedCase>& row) { return row.param.name; });

}  // namespace
