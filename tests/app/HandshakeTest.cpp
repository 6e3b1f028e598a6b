// The update handshake with the checker played by the recorded program start: the folder it
// creates, deletes and waits on, and what each answer of the checker and each failure leads to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Handshake.h"
#include "platform/RuntimeFolder.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Counts the waits and lets the checker answer at the wait numbered answerAt.
class FakeHost : public app::HandshakeHost {
 public:
  FakeHost() { app::SetHandshakeHost(this); }
  ~FakeHost() override { app::SetHandshakeHost(nullptr); }
  void ProcessMessages(const fs::path& folder) override {
    folders.push_back(folder);
    if (static_cast<int>(folders.size()) == answerAt && answer) answer();
  }
  void BringToFront() override { ++frontRequests; }
  bool EndRequested() override { return endRequested; }

  int answerAt = 3;
  bool endRequested = false;
  std::function<void()> answer;
  std::vector<fs::path> folders;
  int frontRequests = 0;
};

class Handshake : public ::testing::Test {
 protected:
  Handshake() { environment.Set("XDG_RUNTIME_DIR", scratch.Path()); }

  std::string Folder() const { return scratch / "kelmora"; }
  void CheckerRemovesTheFolder() {
    host.answer = [this] { fs::remove_all(Folder()); };
  }
  void CheckerAnnouncesAnUpdate() {
    host.answer = [this] { fs::create_directory(Folder() + "/update"); };
  }

  ScratchFolder scratch;
  ScopedEnvironment environment;
  FakeHost host;
  RecordingProgramStarts starts;
  const std::vector<std::u16string> checkerStarted{u"sub_program/updprobe"};
};

TEST_F(Handshake, AtStartUpNoUpdateLetsTheProgramStartInFront) {
  CheckerRemovesTheFolder();
  EXPECT_TRUE(app::StartupHandshake());
  EXPECT_EQ(starts.paths, checkerStarted);
  EXPECT_EQ(host.folders, std::vector<fs::path>(3, Folder()));
  EXPECT_EQ(host.frontRequests, 1);
}

TEST_F(Handshake, AtStartUpAnAnnouncedUpdateEndsTheProgram) {
  CheckerAnnouncesAnUpdate();
  EXPECT_FALSE(app::StartupHandshake());
  EXPECT_EQ(host.folders.size(), 3u);
  EXPECT_EQ(host.frontRequests, 0);
  EXPECT_TRUE(fs::is_directory(Folder() + "/update")) << "the folder stays for the installing side";
}

TEST_F(Handshake, AtStartUpALeftoverFolderIsDeletedAndNoCheckRuns) {
  WriteBytes(Folder() + "/my_app_save_path.dat", "/opt/kelmora\r\n");
  fs::create_directory(Folder() + "/update");
  EXPECT_TRUE(app::StartupHandshake());
  EXPECT_FALSE(Exists(Folder()));
  EXPECT_TRUE(starts.paths.empty());
  EXPECT_EQ(host.frontRequests, 0);
}

TEST_F(Handshake, AtStartUpACheckerThatCannotStartLeavesTheFolderForTheNextStart) {
  starts.started = false;
  EXPECT_TRUE(app::StartupHandshake());
  EXPECT_TRUE(fs::is_empty(Folder()));
  EXPECT_TRUE(host.folders.empty());

  starts.started = true;
  EXPECT_TRUE(app::StartupHandshake());
  EXPECT_FALSE(Exists(Folder()));
  EXPECT_EQ(starts.paths.size(), 1u) << "the second start does no check";
}

// The handshake folder cannot be created in a runtime folder without write access: as an
// ordinary user, since permissions do not stop root.
TEST_F(Handshake, AtStartUpAFolderThatCannotBeCreatedOnlySkipsTheCheck) {
  fs::permissions(scratch.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  std::string findings = RunInChild({true, scratch.Path(), -1}, [&] {
    bool goesOn = app::StartupHandshake();
    return std::string(goesOn ? "goes on" : "ends") + ", checker started " + std::to_string(starts.paths.size());
  });
  EXPECT_EQ(findings, "goes on, checker started 0");
}

// Another user pre-creates the handshake folder where it used to be, in the shared temporary
// folder: the user's check runs all the same, in the user's own runtime folder.
TEST_F(Handshake, AFolderPlantedByAnotherUserInTheSharedFolderDoesNotStopTheCheck) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a folder as another user";
  fs::permissions(scratch.Path(), fs::perms::all | fs::perms::sticky_bit);
  fs::create_directory(Folder());
  ScratchFolder work;
  environment.Set("XDG_RUNTIME_DIR", std::nullopt);
  environment.Set("TMPDIR", scratch.Path());
  std::string findings = RunInChild({true, work.Path(), -1}, [&] {
    platform::Result<fs::path> handshake = platform::HandshakeFolderPath();
    if (!handshake) return std::string("no handshake folder");
    fs::path own = *handshake;
    fs::remove_all(own);  // left by an earlier run
    host.answer = [own] { fs::remove_all(own); };
    bool goesOn = app::StartupHandshake();
    return std::string(goesOn ? "goes on" : "ends") + ", checker started " + std::to_string(starts.paths.size()) +
           ", waited in " + (host.folders.empty() ? std::string("none") : host.folders[0].string());
  });
  EXPECT_EQ(findings, "goes on, checker started 1, waited in /tmp/kelmora-65534/kelmora");
}

// The checker ends without removing the folder or announcing an update (it failed, or it was
// killed): the wait ends as with no update, and the folder goes, so the next start checks.
TEST_F(Handshake, ACheckerThatEndedWithoutAnsweringEndsTheWaitAsNoUpdate) {
  host.answer = [this] { starts.ended = true; };
  EXPECT_TRUE(app::StartupHandshake());
  EXPECT_FALSE(Exists(Folder()));
  EXPECT_EQ(host.folders.size(), 3u);
  EXPECT_EQ(host.frontRequests, 1);

  EXPECT_EQ(app::CheckForUpdate(), app::MenuCheck::NoUpdate);
  EXPECT_FALSE(Exists(Folder()));
  EXPECT_EQ(host.folders.size(), 3u) << "the second checker had ended before the first test";
  EXPECT_EQ(starts.paths.size(), 2u);
}

// What a checker did before it ended counts, however soon it ended.
TEST_F(Handshake, ACheckerThatAnnouncedAnUpdateAndEndedStillEndsTheProgram) {
  host.answer = [this] {
    fs::create_directory(Folder() + "/update");
    starts.ended = true;
  };
  EXPECT_FALSE(app::StartupHandshake());
  EXPECT_TRUE(fs::is_directory(Folder() + "/update"));
  fs::remove_all(Folder());
  starts.ended = false;
  host.folders.clear();
  EXPECT_EQ(app::CheckForUpdate(), app::MenuCheck::Update);
  EXPECT_TRUE(fs::is_directory(Folder() + "/update"));
}

// A request to end the program ends a wait for a checker that still runs; the folder is the
// checker's, and the next start deletes what is left of it.
TEST_F(Handshake, ARequestToEndEndsTheWait) {
  host.answer = [this] { host.endRequested = true; };
  EXPECT_FALSE(app::StartupHandshake()) << "the program ends before any window exists";
  EXPECT_TRUE(fs::is_directory(Folder()));
  EXPECT_EQ(host.folders.size(), 3u);
  EXPECT_EQ(host.frontRequests, 0);

  fs::remove_all(Folder());
  EXPECT_EQ(app::CheckForUpdate(), app::MenuCheck::NoUpdate) << "the window is gone: nothing to report";
  EXPECT_TRUE(fs::is_directory(Folder()));
  EXPECT_EQ(host.folders.size(), 3u) << "no further wait";
}

TEST_F(Handshake, FromTheMenuTheCheckersAnswerIsTheOutcome) {
  CheckerRemovesTheFolder();
  EXPECT_EQ(app::CheckForUpdate(), app::MenuCheck::NoUpdate);
  CheckerAnnouncesAnUpdate();
  host.answerAt = 6;
  EXPECT_EQ(app::CheckForUpdate(), app::MenuCheck::Update);
  EXPECT_EQ(starts.paths, std::vector<std::u16string>(2, u"sub_program/updprobe"));
  EXPECT_EQ(host.folders.size(), 6u);
  EXPECT_EQ(host.frontRequests, 0) << "only the start-up check brings the program to the front";
}

TEST_F(Handshake, FromTheMenuALeftoverFolderIsDeletedBeforeTheCheck) {
  WriteBytes(Folder() + "/update/stale", "x");
  host.answer = [this] {
    EXPECT_TRUE(fs::is_empty(Folder())) << "the checker finds the folder empty";
    fs::remove_all(Folder());
  };
  EXPECT_EQ(app::CheckForUpdate(), app::MenuCheck::NoUpdate);
  EXPECT_EQ(starts.paths, checkerStarted);
}

TEST_F(Handshake, FromTheMenuEveryFailureBeforeTheWaitFails) {
  starts.started = false;
  EXPECT_EQ(app::CheckForUpdate(), app::MenuCheck::Failed);
  EXPECT_TRUE(fs::is_directory(Folder())) << "the folder of a checker that did not start stays";
  EXPECT_EQ(starts.paths, checkerStarted);

  starts.started = true;
  fs::remove(Folder());
  fs::permissions(scratch.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  std::string findings = RunInChild({true, scratch.Path(), -1}, [&] {
    bool failed = app::CheckForUpdate() == app::MenuCheck::Failed;
    return std::string(failed ? "failed" : "went on") + ", checker started " + std::to_string(starts.paths.size());
  });
  EXPECT_EQ(findings, "failed, checker started 1") << "no folder could be created: no further start";
  EXPECT_TRUE(host.folders.empty());
}

TEST_F(Handshake, FromTheMenuALeftoverFolderThatCannotBeDeletedFails) {
  WriteBytes(Folder() + "/update/stale", "x");
  fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec);
  // As an ordinary user, since permissions do not stop root.
  std::string findings = RunInChild({true, scratch.Path(), -1}, [&] {
    bool failed = app::CheckForUpdate() == app::MenuCheck::Failed;
    return std::string(failed ? "failed" : "went on") + ", checker started " + std::to_string(starts.paths.size());
  });
  EXPECT_EQ(findings, "failed, checker started 0");
}

}  // namespace
