// What starting a program means on POSIX systems beyond the contract: nothing is left for the
// starting process to reap, a script whose interpreter is missing does not start, and the
// started program gets the default handling of the signals this one ignores.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/Process.h"
#include "platform/ProcessSignals.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

namespace {

void WriteExecutable(const std::string& path, const std::string& content) {
  WriteBytes(path, content);
  ::chmod(path.c_str(), 0755);
}

TEST(ProcessPosix, NothingIsLeftToReap) {
  ScratchFolder scratch;
  WriteExecutable(scratch / "program", "#!/bin/sh\ntouch \"$0.ran\"\n");
  WriteExecutable(scratch / "bad-interpreter", "#!/no/such/shell\n");
  EXPECT_TRUE(platform::StartProgram(scratch / "program"));
  EXPECT_FALSE(platform::StartProgram(scratch / "bad-interpreter"));
  ASSERT_TRUE(Eventually([&] { return Exists(scratch / "program.ran"); }));
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a child was left behind";
  EXPECT_EQ(errno, ECHILD);
}

// The programs ignore SIGPIPE and SIGXFSZ for themselves; what they start must not inherit that.
TEST(ProcessPosix, AStartedProgramGetsTheDefaultHandlingOfWriteSignals) {
  ScratchFolder scratch;
  WriteExecutable(scratch / "program",
                  "#!/bin/sh\ngrep SigIgn /proc/$$/status > \"$0.tmp\"; mv \"$0.tmp\" \"$0.out\"\n");
  platform::MakeWriteSignalsErrors();
  bool started = platform::StartProgram(scratch / "program");
  ::signal(SIGPIPE, SIG_DFL);
  ::signal(SIGXFSZ, SIG_DFL);

  ASSERT_TRUE(started);
  ASSERT_TRUE(Eventually([&] { return Exists(scratch / "program.out"); }));
  std::string line = ReadBytes(scratch / "program.out");
  unsigned long long ignored = std::stoull(line.substr(line.find(':') + 1), nullptr, 16);
  EXPECT_EQ(ignored & (1ULL << (SIGPIPE - 1)), 0u) << line;
  EXPECT_EQ(ignored & (1ULL << (SIGXFSZ - 1)), 0u) << line;
}

}  // namespace
