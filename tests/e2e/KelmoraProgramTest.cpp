// Kelmora as a real process with the stand-in checker, on an X11 display: the update check at
// start-up and from the menu, leftover handshake folders, and the single-instance guard.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Desktop.h"
#include "ProgramFolder.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class KelmoraProgram : public ::testing::Test {
 protected:
  // Closes the main window as its close box does; Kelmora then ends with 0.
  void CloseKelmora(ChildProcess& kelmora) {
    platform::WindowHandle window = desktop.Await(u"Kelmora");
    ASSERT_NE(window, platform::kNoWindow);
    desktop.Close(window);
    EXPECT_EQ(kelmora.Wait(20s), 0);
  }

  std::string Started() const { return "started cwd=" + folder.Program() + " folder=empty"; }

  ProgramFolder folder;
  Desktop desktop;
};

TEST_F(KelmoraProgram, NoUpdateAtStartUpShowsTheWindowInFront) {
  folder.PlanChecker({"none 300"});
  auto kelmora = folder.StartKelmora();
  platform::WindowHandle window = desktop.Await(u"Kelmora");
  ASSERT_NE(window, platform::kNoWindow);
  EXPECT_TRUE(Eventually([&] { return desktop.Focused() == window; }));
  EXPECT_FALSE(Exists(folder.Handshake()));
  EXPECT_EQ(folder.CheckerLog(), (std::vector<std::string>{Started(), "removed"}));
  CloseKelmora(*kelmora);
}

// The whole update: the old Kelmora ends before it shows a window, the installing side starts
// the launcher, which starts the new Kelmora and brings it to the front; that one deletes the
// handshake folder and does no check.
TEST_F(KelmoraProgram, AnUpdateAtStartUpEndsKelmoraAndTheLauncherStartsTheNewOne) {
  folder.InstallAfterUpdate();
  folder.PlanChecker({"update 300"});
  auto old = folder.StartKelmora();
  bool windowShown = false;
  for (int i = 0; i < 1000 && !old->Wait(20ms); ++i) windowShown = windowShown || desktop.IsShown(u"Kelmora");
  EXPECT_EQ(old->Wait(0ms), 0);
  EXPECT_FALSE(windowShown);

  platform::WindowHandle completion = desktop.Await(u"情報");
  ASSERT_NE(completion, platform::kNoWindow) << "the launcher's completion message";
  EXPECT_FALSE(desktop.IsShown(u"Kelmora")) << "the new Kelmora starts once the message is closed";
  desktop.Close(completion);

  platform::WindowHandle fresh = desktop.Await(u"Kelmora");
  ASSERT_NE(fresh, platform::kNoWindow);
  EXPECT_TRUE(Eventually([&] { return desktop.Focused() == fresh; }));
  EXPECT_FALSE(Exists(folder.Handshake()));
  EXPECT_EQ(folder.CheckerLog(), (std::vector<std::string>{Started(), "announced", "launcher-started"}));
  desktop.Close(fresh);
  EXPECT_TRUE(Eventually([&] { return folder.GuardFree(); }));
}

TEST_F(KelmoraProgram, TheMenuCommandChecksAgainAndEndsKelmoraForAnUpdate) {
  folder.PlanChecker({"none 0", "none 300", "update 300"});
  auto kelmora = folder.StartKelmora();
  platform::WindowHandle window = desktop.Await(u"Kelmora");
  ASSERT_NE(window, platform::kNoWindow);

  desktop.Type(window, "alt+h l");
  ASSERT_TRUE(Eventually([&] { return folder.CheckerLog().size() == 4; }));
  EXPECT_TRUE(Eventually([&] { return !Exists(folder.Handshake()); }));
  EXPECT_EQ(kelmora->Wait(500ms), std::nullopt) << "no update: Kelmora goes on";

  desktop.Type(window, "alt+h l");  // works again: the menu item was enabled again
  EXPECT_EQ(kelmora->Wait(20s), 0);
  EXPECT_FALSE(desktop.IsShown(u"Kelmora"));
  EXPECT_EQ(folder.CheckerLog(),
            (std::vector<std::string>{Started(), "removed", Started(), "removed", Started(), "announced"}));
  EXPECT_TRUE(fs::is_directory(folder.Handshake() + "/update"));
}

// While the checker of the menu command runs on, or once it has answered, the user closes the
// window (Ctrl+E or its close box) or the program is asked to end: Kelmora ends at once and frees
// its guard.
TEST_F(KelmoraProgram, EndingKelmoraDuringOrAfterACheckFromTheMenuEndsTheProcess) {
  struct EndingCase {
    std::string ending, checker;
    std::size_t logged;  // lines of the checker's log before the ending
  };
  const EndingCase cases[] = {{"ctrl+e", "hold 20000", 3},
                              {"close box", "hold 20000", 3},
                              {"SIGTERM", "hold 20000", 3},
                              {"ctrl+e", "none 0", 4}};
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.ending + " with " + c.checker);
    ProgramFolder program;
    program.PlanChecker({"none 0", c.checker});
    auto kelmora = program.StartKelmora();
    platform::WindowHandle window = desktop.Await(u"Kelmora");
    ASSERT_NE(window, platform::kNoWindow);
    ASSERT_TRUE(Eventually([&] { return program.CheckerLog().size() == 2; }, 5s));
    desktop.Type(window, "alt+h l");
    ASSERT_TRUE(Eventually([&] { return program.CheckerLog().size() == c.logged; }, 5s)) << "the menu's checker ran";
    if (c.logged == 4) ASSERT_TRUE(Eventually([&] { return !Exists(program.Handshake()); }, 5s));
    const std::string& ending = c.ending;
    if (ending == "SIGTERM")
      kelmora->Kill(SIGTERM);
    else if (ending == "close box")
      desktop.Close(window);
    else
      desktop.Type(window, ending);
    EXPECT_EQ(kelmora->Wait(5s), 0);
    EXPECT_TRUE(program.GuardFree());
    EXPECT_EQ(program.SignalChecker(SIGKILL), c.logged == 3) << "the checker runs on";
  }
}

// The menu's checker is killed (kill -9) during the check: Kelmora goes on as with no update, the
// folder is gone and the menu command works again.
TEST_F(KelmoraProgram, AKilledCheckerEndsTheMenuWaitAsNoUpdate) {
  folder.PlanChecker({"none 0", "hold 20000", "none 0"});
  auto kelmora = folder.StartKelmora();
  platform::WindowHandle window = desktop.Await(u"Kelmora");
  ASSERT_NE(window, platform::kNoWindow);
  ASSERT_TRUE(Eventually([&] { return folder.CheckerLog().size() == 2; }, 5s));
  desktop.Type(window, "alt+h l");
  ASSERT_TRUE(Eventually([&] { return folder.CheckerLog().size() == 3; }, 5s)) << "the menu's checker runs";
  ASSERT_TRUE(folder.SignalChecker(SIGKILL));
  EXPECT_TRUE(Eventually([&] { return !Exists(folder.Handshake()); }, 5s));
  EXPECT_EQ(kelmora->Wait(300ms), std::nullopt) << "Kelmora goes on";

  desktop.Type(window, "alt+h l");
  EXPECT_TRUE(Eventually([&] { return folder.CheckerLog().size() == 5; }, 5s)) << "the menu item was enabled again";
  CloseKelmora(*kelmora);
}

TEST_F(KelmoraProgram, ALeftoverFolderAtStartUpIsDeletedAndNoCheckRuns) {
  WriteBytes(folder.Handshake() + "/my_app_save_path.dat", folder.Program() + "\r\n");
  fs::create_directory(folder.Handshake() + "/update");
  auto kelmora = folder.StartKelmora();
  ASSERT_NE(desktop.Await(u"Kelmora"), platform::kNoWindow);
  EXPECT_FALSE(Exists(folder.Handshake()));
  EXPECT_TRUE(folder.CheckerLog().empty());
  CloseKelmora(*kelmora);
}

TEST_F(KelmoraProgram, ACheckerThatCannotStartLeavesTheFolderForTheNextStart) {
  folder.SetCheckerPresent(false);
  auto first = folder.StartKelmora();
  ASSERT_NE(desktop.Await(u"Kelmora"), platform::kNoWindow);
  EXPECT_TRUE(fs::is_directory(folder.Handshake()));
  EXPECT_TRUE(fs::is_empty(folder.Handshake()));
  CloseKelmora(*first);

  folder.SetCheckerPresent(true);
  folder.PlanChecker({"none 0"});
  auto second = folder.StartKelmora();
  ASSERT_NE(desktop.Await(u"Kelmora"), platform::kNoWindow);
  EXPECT_FALSE(Exists(folder.Handshake()));
  EXPECT_TRUE(folder.CheckerLog().empty()) << "the next start does no check";
  CloseKelmora(*second);
}

TEST_F(KelmoraProgram, ASecondInstanceIsRefusedAndTheFirstGoesOn) {
  folder.PlanChecker({"none 0", "none 0"});
  auto first = folder.StartKelmora();
  ASSERT_NE(desktop.Await(u"Kelmora"), platform::kNoWindow);

  auto second = folder.StartKelmora();
  platform::WindowHandle refusal = desktop.Await(u"エラー");
  ASSERT_NE(refusal, platform::kNoWindow);
  desktop.Close(refusal);
  EXPECT_EQ(second->Wait(20s), 1);

  EXPECT_EQ(first->Wait(0ms), std::nullopt);
  EXPECT_EQ(folder.CheckerLog(), (std::vector<std::string>{Started(), "removed"})) << "the second never checked";
  CloseKelmora(*first);
}

TEST_F(KelmoraProgram, AKilledInstanceFreesTheGuard) {
  folder.PlanChecker({"none 0", "none 0"});
  auto killed = folder.StartKelmora();
  ASSERT_NE(desktop.Await(u"Kelmora"), platform::kNoWindow);
  killed->Kill(SIGKILL);
  EXPECT_EQ(killed->Wait(20s), 128 + SIGKILL);

  auto next = folder.StartKelmora();
  ASSERT_TRUE(Eventually([&] { return folder.CheckerLog().size() == 4; })) << "the next start checked";
  CloseKelmora(*next);
}

TEST_F(KelmoraProgram, AGuardThatCannotBeCreatedEndsTheStart) {
  // A folder where the guard's file should be.
  fs::create_directory(folder.Temp() + "/Kelmora.lock");
  ChildProcess kelmora(folder.Program() + "/Kelmora", folder.Environment());
  platform::WindowHandle refusal = desktop.Await(u"エラー");
  ASSERT_NE(refusal, platform::kNoWindow);
  desktop.Close(refusal);
  EXPECT_EQ(kelmora.Wait(20s), 1);
  EXPECT_FALSE(desktop.IsShown(u"Kelmora"));
  EXPECT_TRUE(folder.CheckerLog().empty());
}

}  // namespace
