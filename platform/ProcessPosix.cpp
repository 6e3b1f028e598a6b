#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "Process.h"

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

// The started program is a grandchild: its parent ends at once and is reaped here, so nothing
// is left behind for this process to wait on. A pipe that closes on exec tells whether the exec
// succeeded: end of file means it did, an errno means it did not.
class SystemStarter : public ProgramStarter {
 public:
  bool Start(const std::filesystem::path& program) override {
    std::string file = program.native();
    if (file.empty() || file.find('\0') != std::string::npos) return false;
    char* argv[] = {file.data(), nullptr};
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    pid_t child = ::fork();
    if (child == 0) {
      ::close(report[0]);
      ::setsid();
      pid_t grandchild = ::fork();
      if (grandchild == 0) {
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // Ignored signals stay ignored across exec: the program gets the default handling.
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGXFSZ, SIG_DFL);
        ::execve(file.c_str(), argv, environ);
      }
      int errnum = errno;
      if (grandchild < 0 || grandchild == 0) (void)!::write(report[1], &errnum, sizeof errnum);
      ::_exit(grandchild > 0 ? 0 : 127);
    }
    ::close(report[1]);
    bool started = false;
    if (child > 0) {
      int errnum = 0;
      started = ReadErrno(report[0], errnum) == 0;
      while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    ::close(report[0]);
    return started;
  }
};

}  // namespace

ProgramStarter& SystemProgramStarter() {
  static SystemStarter starter;
  return starter;
}

}  // namespace platform
