// What starting a program means on POSIX systems beyond the contract: nothing is left for the
// starting process to reap (also of a watched program, however it ends), a script whose interpreter is missing does not
// start, and the started program gets the default handling of the signals this one ignores.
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
  platform::Result<> started = platform::StartProgram(scratch / "program");
  ::signal(SIGPIPE, SIG_DFL);
  ::signal(SIGXFSZ, SIG_DFL);

  ASSERT_TRUE(started);
  ASSERT_TRUE(Eventually([&] { return Exists(scratch / "program.out"); }));
  std::string line = ReadBytes(scratch / "program.out");
  unsigned long long ignored = std::stoull(line.substr(line.find(':') + 1), nullptr, 16);
  EXPECT_EQ(ignored & (1ULL << (SIGPIPE - 1)), 0u) << line;
  EXPECT_EQ(ignored & (1ULL << (SIGXFSZ - 1)), 0u) << line;
}

// A watched program is seen to end, however it ends, and is reaped as it ends; one that cannot
// run is not started.
TEST(ProcessPosix, AWatchedProgramIsSeenToEndAndLeavesNothingBehind) {
  ScratchFolder scratch;
  WriteExecutable(scratch / "program",
                  "#!/bin/sh\necho $$ > \"$0.pid\"\nwhile [ ! -e \"$0.end\" ]; do sleep 0.02; done\n");
  for (int signal : {0, SIGKILL}) {
    SCOPED_TRACE(signal);
    std::filesystem::remove(scratch / "program.pid");
    std::filesystem::remove(scratch / "program.end");
    auto program = platform::StartWatchedProgram(scratch / "program");
    ASSERT_TRUE(program) << program.Error();
    ASSERT_TRUE(Eventually([&] { return Exists(scratch / "program.pid"); }));
    EXPECT_FALSE((*program)->HasEnded());
    if (signal)
      ::kill(std::stoi(ReadBytes(scratch / "program.pid")), signal);
    else
      WriteBytes(scratch / "program.end", "");
    EXPECT_TRUE(Eventually([&] { return (*program)->HasEnded(); }));
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a child was left behind";
  }

  // Let go of while it runs: it runs on, and is still reaped when it ends.
  std::filesystem::remove(scratch / "program.pid");
  std::filesystem::remove(scratch / "program.end");
  ASSERT_TRUE(platform::StartWatchedProgram(scratch / "program"));
  ASSERT_TRUE(Eventually([&] { return Exists(scratch / "program.pid"); }));
  pid_t pid = std::stoi(ReadBytes(scratch / "program.pid"));
  WriteBytes(scratch / "program.end", "");
  EXPECT_TRUE(Eventually([&] { return ::kill(pid, 0) != 0; })) << "ended and reaped";

  EXPECT_EQ(platform::StartWatchedProgram(scratch / "missing").Error(), ENOENT);
  EXPECT_EQ(platform::StartWatchedProgram(std::filesystem::path()).Error(), ENOENT);
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a child was left behind";
}

}  // namespace
