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
// did not. Returns the child; a child that failed is reaped.
template <typename InChild>
Result<pid_t> ForkProgram(InChild inChild) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return Failure{errno};
  pid_t child = ::fork();
  int errnum = child < 0 ? errno : 0;
  if (child == 0) {
    ::close(report[0]);
    ::setsid();  // a Ctrl+C in the starter's terminal is not the program's
    inChild(report[1]);
  }
  ::close(report[1]);
  if (child > 0 && ReadErrno(report[0], errnum) != 0) {
    Reap(child);
    if (errnum == 0) errnum = ECHILD;  // the report was cut short
  }
  ::close(report[0]);
  if (errnum != 0) return Failure{errnum};
  return child;
}

// The program file as execve takes it: an empty path names no file, one with a NUL none either.
Result<std::string> ProgramFile(const std::filesystem::path& program) {
  std::string file = program.native();
  if (file.empty()) return Failure{ENOENT};
  if (file.find('\0') != std::string::npos) return Failure{EINVAL};
  return file;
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
  Result<> Start(const std::filesystem::path& program) override {
    Result<std::string> file = ProgramFile(program);
    if (!file) return file.Why();
    char* argv[] = {file->data(), nullptr};
    Result<pid_t> child = ForkProgram([&](int report) {
      pid_t grandchild = ::fork();
      if (grandchild == 0) BecomeProgram(argv, report);
      int errnum = errno;
      if (grandchild < 0) (void)!::write(report, &errnum, sizeof errnum);
      ::_exit(grandchild > 0 ? 0 : 127);
    });
    if (!child) return child.Why();
    Reap(*child);
    return Done{};
  }

  // The program is a child, so that its end is known; it is reaped as it ends.
  Result<std::unique_ptr<StartedProgram>> StartWatched(const std::filesystem::path& program) override {
    Result<std::string> file = ProgramFile(program);
    if (!file) return file.Why();
    char* argv[] = {file->data(), nullptr};
    Result<pid_t> child = ForkProgram([&](int report) { BecomeProgram(argv, report); });
    if (!child) return child.Why();
    return std::unique_ptr<StartedProgram>(std::make_unique<WatchedProgram>(*child));
  }
};

}  // namespace

ProgramStarter& SystemProgramStarter() {
  static SystemStarter starter;
  return starter;
}

}  // namespace platform
