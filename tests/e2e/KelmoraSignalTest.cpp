// Requests to end Kelmora from outside (a session that ends, kill, Ctrl+C in a terminal) close it
// as its window's close box does: the store is destroyed with its files, and the exit code is 0.
// Kelmora runs on the offscreen platform, so no display is needed.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "ProgramFolder.h"
#include "tests/support/TreeSnapshot.h"

namespace {

using namespace std::chrono_literals;

class KelmoraSignals : public ::testing::TestWithParam<int> {};

TEST_P(KelmoraSignals, ATerminationRequestClosesKelmoraAndLeavesNothing) {
  ProgramFolder folder;
  folder.PlanChecker({"none 0"});
  TreeSnapshot before = SnapshotTree(folder.Program());
  ChildProcess::Environment environment = folder.Environment();
  environment["QT_QPA_PLATFORM"] = "offscreen";
  ChildProcess kelmora(folder.Program() + "/Kelmora", environment);
  // The request comes once the check at start-up is over and the store has written its files.
  ASSERT_TRUE(Eventually([&] { return folder.CheckerLog().size() == 2; })) << "the checker ran";
  Eventually([&] { return SnapshotTree(folder.Program()) != before || SnapshotTree(folder.Temp()).size() > 1; }, 5s);
  kelmora.Kill(GetParam());
  EXPECT_EQ(kelmora.Wait(20s), 0);
  EXPECT_EQ(TreeDifference(before, SnapshotTree(folder.Program())), "");
  EXPECT_EQ(TreeDifference({}, SnapshotTree(folder.Temp())), "+ Kelmora.lock\n") << "only the guard's file stays";
  EXPECT_TRUE(folder.GuardFree());
}

INSTANTIATE_TEST_SUITE_P(Signals, KelmoraSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& row) { return std::string(sigabbrev_np(row.param)); });

}  // namespace
