#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "platform/Process.h"

extern char** environ;

namespace platform {
namespace {

int ReadErrno(int fd, int& errnum) {
  for (;;) {
    ssize_t got = ::read(fd, &errnum, sizeof errnum);
    if (got < 0 && errno == EINTR) continue;
    return static_cast<int>(got);
  }
}

void Reap(pid_t child) {
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// In a child that has just been forked: becomes the program, with the default handling of every
// signal (ignored signals stay ignored across exec), or reports the errno to report and ends.
[[noreturn]] void BecomeProgram(char** argv, int report) {
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::signal(SIGPIPE, SIG_DFL);
  ::signal(SIGXFSZ, SIG_DFL);
  ::execve(argv[0], argv, environ);
  int errnum = errno;
  (void)!::write(report, &errnum, sizeof errnum);
  ::_exit(127);
}

// Forks; the child runs inChild with the write end of a pipe that closes on exec, and the parent
// learns from the pipe whether the exec succeeded: end of file means it did, an errno means it
// did not. Returns the child, or -1 when no program runs; a child that failed is reaped.
template <typename InChild>
pid_t ForkProgram(InChild inChild) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    ::setsid();  // a Ctrl+C in the starter's terminal is not the program's
    inChild(report[1]);
  }
  ::close(report[1]);
  bool started = false;
  if (child > 0) {
    int errnum = 0;
    started = ReadErrno(report[0], errnum) == 0;
    if (!started) Reap(child);
  }
  ::close(report[0]);
  return started ? child : -1;
}

// The end of a watched program is learnt by a thread of its own that waits for it and reaps it,
// so that it is never left as a zombie, whether or not anyone still asks.
class WatchedProgram : public StartedProgram {
 public:
  explicit WatchedProgram(pid_t child) : ended_(std::make_shared<std::atomic<bool>>(false)) {
    std::thread([child, ended = ended_] {
      Reap(child);
      *ended = true;
    }).detach();
  }
  bool HasEnded() override { return *ended_; }

 private:
  std::shared_ptr<std::atomic<bool>> ended_;
};

class SystemStarter : public ProgramStarter {
 public:
  // The program is a grandchild: its parent ends at once and is reaped here, so nothing is left
  // behind for this process to wait on.
  bool Start(const std::filesystem::path& program) override {
    std::string file = program.native();
    if (file.empty() || file.find('\0') != std::string::npos) return false;
    char* argv[] = {file.data(), nullptr};
    pid_t child = ForkProgram([&](int report) {
      pid_t grandchild = ::fork();
      if (grandchild == 0) BecomeProgram(argv, report);
      int errnum = errno;
      if (grandchild < 0) (void)!::write(report, &errnum, sizeof errnum);
      ::_exit(grandchild > 0 ? 0 : 127);
    });
    if (child < 0) return false;
    Reap(child);
    return true;
  }

  // The program is a child, so that its end is known; it is reaped as it ends.
  std::unique_ptr<StartedProgram> StartWatched(const std::filesystem::path& program) override {
    std::string file = program.native();
    if (file.empty() || file.find('\0') != std::string::npos) return nullptr;
    char* argv[] = {file.data(), nullptr};
    pid_t child = ForkProgram([&](int report) { BecomeProgram(argv, report); });
    if (child < 0) return nullptr;
    return std::make_unique<WatchedProgram>(child);
  }
};

}  // namespace

ProgramStarter& SystemProgramStarter() {
  static SystemStarter starter;
  return starter;
}

}  // namespace platform
