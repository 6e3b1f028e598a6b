// The single-instance guard: one holder per name and user, freed when its holder ends in any
// way, and never passed on to programs the holder starts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "platform/Process.h"
#include "platform/SingleInstance.h"
#include "platform/Utf8.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

namespace {

using platform::GuardState;
using platform::SingleInstanceGuard;

class SingleInstance : public ::testing::Test {
 protected:
  SingleInstance() { environment.Set("XDG_RUNTIME_DIR", scratch.Path()); }

  ScratchFolder scratch;
  ScopedEnvironment environment;
};

TEST_F(SingleInstance, TheSecondGuardOfANameIsRefusedUntilTheFirstIsGone) {
  auto first = std::make_unique<SingleInstanceGuard>("Kelmora");
  EXPECT_EQ(first->State(), GuardState::Held);
  EXPECT_EQ(SingleInstanceGuard("Kelmora").State(), GuardState::HeldElsewhere);
  EXPECT_EQ(SingleInstanceGuard("Other").State(), GuardState::Held);
  first.reset();
  EXPECT_EQ(SingleInstanceGuard("Kelmora").State(), GuardState::Held);
}

TEST_F(SingleInstance, AKilledHolderFreesTheGuard) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t holder = ::fork();
  if (holder == 0) {
    SingleInstanceGuard guard("Kelmora");
    char state = guard.State() == GuardState::Held ? 'h' : 'x';
    (void)!::write(ready[1], &state, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char state = 0;
  ASSERT_EQ(::read(ready[0], &state, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(state, 'h');
  EXPECT_EQ(SingleInstanceGuard("Kelmora").State(), GuardState::HeldElsewhere);

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(SingleInstanceGuard("Kelmora").State(), GuardState::Held);
}

TEST_F(SingleInstance, AProgramStartedByTheHolderDoesNotKeepTheGuard) {
  WriteBytes(scratch / "sleeper",
             "#!/bin/sh\necho $$ > \"$XDG_RUNTIME_DIR/pid.tmp\"; mv \"$XDG_RUNTIME_DIR/pid.tmp\" "
             "\"$XDG_RUNTIME_DIR/pid\"; exec sleep 30\n");
  ::chmod((scratch / "sleeper").c_str(), 0755);
  auto guard = std::make_unique<SingleInstanceGuard>("Kelmora");
  ASSERT_TRUE(platform::StartProgram(platform::Utf8ToUnicode(scratch / "sleeper")));
  ASSERT_TRUE(Eventually([&] { return Exists(scratch / "pid"); }));
  pid_t sleeper = std::stoi(ReadBytes(scratch / "pid"));

  guard.reset();
  EXPECT_EQ(SingleInstanceGuard("Kelmora").State(), GuardState::Held);
  ::kill(sleeper, SIGKILL);
}

TEST_F(SingleInstance, AGuardThatCannotBeSetUpIsNotCreated) {
  environment.Set("XDG_RUNTIME_DIR", scratch / "missing");
  EXPECT_EQ(SingleInstanceGuard("Kelmora").State(), GuardState::NotCreated);
}

}  // namespace
