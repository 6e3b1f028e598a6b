// Requests to end Kelmora from outside (a session that ends, kill, Ctrl+C in a terminal) close it
// as its window's close box does: the store is destroyed with its files, and the exit code is 0.
// The same holds while Kelmora waits for the update checker at start-up, and a checker killed
// during that wait does not keep Kelmora waiting. Kelmora runs on the offscreen platform, so no
// display is needed.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <string>

#include "ProgramFolder.h"
#include "tests/support/TreeSnapshot.h"

namespace {

using namespace std::chrono_literals;

std::unique_ptr<ChildProcess> StartOffscreen(const ProgramFolder& folder) {
  ChildProcess::Environment environment = folder.Environment();
  environment["QT_QPA_PLATFORM"] = "offscreen";
  return std::make_unique<ChildProcess>(folder.Program() + "/Kelmora", environment);
}

class KelmoraSignals : public ::testing::TestWithParam<int> {};

TEST_P(KelmoraSignals, ATerminationRequestClosesKelmoraAndLeavesNothing) {
  ProgramFolder folder;
  folder.PlanChecker({"none 0"});
  TreeSnapshot before = SnapshotTree(folder.Program());
  auto kelmora = StartOffscreen(folder);
  // The request comes once the check at start-up is over and the store has written its files.
  ASSERT_TRUE(Eventually([&] { return folder.CheckerLog().size() == 2; })) << "the checker ran";
  Eventually([&] { return SnapshotTree(folder.Program()) != before || SnapshotTree(folder.Temp()).size() > 1; }, 5s);
  kelmora->Kill(GetParam());
  EXPECT_EQ(kelmora->Wait(20s), 0);
  EXPECT_EQ(TreeDifference(before, SnapshotTree(folder.Program())), "");
  EXPECT_EQ(TreeDifference({}, SnapshotTree(folder.Temp())), "+ Kelmora.lock\n") << "only the guard's file stays";
  EXPECT_TRUE(folder.GuardFree());
}

// The same request while Kelmora waits for a checker that runs on: Kelmora ends at once, before
// any window or store file exists, and frees its guard. The folder is left to the checker.
TEST_P(KelmoraSignals, ARequestDuringTheStartUpCheckEndsKelmora) {
  ProgramFolder folder;
  folder.PlanChecker({"hold 20000"});
  TreeSnapshot before = SnapshotTree(folder.Program());
  auto kelmora = StartOffscreen(folder);
  ASSERT_TRUE(Eventually([&] { return folder.CheckerLog().size() == 1; }, 5s)) << "the checker runs";
  kelmora->Kill(GetParam());
  EXPECT_EQ(kelmora->Wait(5s), 0);
  EXPECT_EQ(TreeDifference(before, SnapshotTree(folder.Program())), "");
  EXPECT_EQ(TreeDifference({}, SnapshotTree(folder.Temp())), "+ Kelmora.lock\n+ kelmora\n");
  EXPECT_TRUE(folder.GuardFree());
  EXPECT_TRUE(folder.SignalChecker(SIGKILL)) << "the checker still ran";
}

INSTANTIATE_TEST_SUITE_P(Signals, KelmoraSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& row) { return std::string(sigabbrev_np(row.param)); });

// A checker killed during the check at start-up (kill -9) never answers: Kelmora ends its wait as
// with no update, removes the handshake folder and starts; a later start checks again.
TEST(KelmoraChecker, AKilledCheckerEndsTheStartUpWaitAsNoUpdate) {
  ProgramFolder folder;
  folder.PlanChecker({"hold 20000", "none 0"});
  auto kelmora = StartOffscreen(folder);
  ASSERT_TRUE(Eventually([&] { return folder.CheckerLog().size() == 1; }, 5s)) << "the checker runs";
  ASSERT_TRUE(folder.SignalChecker(SIGKILL));
  EXPECT_TRUE(Eventually([&] { return !Exists(folder.Handshake()); }, 5s)) << "the wait ended";
  // The store writes its files once the window is built.
  EXPECT_TRUE(Eventually([&] { return SnapshotTree(folder.Temp()).size() > 1; }, 5s));
  kelmora->Kill(SIGTERM);
  EXPECT_EQ(kelmora->Wait(5s), 0);
  EXPECT_TRUE(folder.GuardFree());

  kelmora = StartOffscreen(folder);
  EXPECT_TRUE(Eventually([&] { return folder.CheckerLog().size() == 3; }, 5s)) << "the next start checks";
  EXPECT_TRUE(Eventually([&] { return !Exists(folder.Handshake()); }, 5s));
  kelmora->Kill(SIGTERM);
  EXPECT_EQ(kelmora->Wait(5s), 0);
}

}  // namespace
