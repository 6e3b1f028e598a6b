/*
 * Forks, lets the child restrict itself and run the callback, and carries the resulting text back
 * through a pipe. The parent hands the folder over before the fork, while it still has root's
 * rights, then reads to the end of the pipe and only afterwards reaps the child. A setup failure,
 * an exception's message and the callback's own text all travel the same way, so only the wording
 * tells them apart.
 */
#include "ForkedChild.h"

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>

namespace {

constexpr uid_t kNobody = 65534;

void HandOver(const std::string& folder) {
  ::chown(folder.c_str(), kNobody, kNobody);
  std::error_code ignored;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    ::lchown(it->path().c_str(), kNobody, kNobody);
}

// In the child: returns an empty text, or why the setup failed.
std::string SetUp(const ChildSetup& setup) {
  if (setup.unprivileged && ::geteuid() == 0) {
    // The groups go first: once setuid has given up root, the process may no longer change them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
      return "cannot drop to an unprivileged user";
  }
  if (setup.fileSizeLimit >= 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes; the hard limit goes back as getrlimit read it.
    limit.rlim_cur = static_cast<rlim_t>(setup.fileSizeLimit);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "cannot limit the file size";
  }
  return {};
}

void WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put <= 0) return;
    done += static_cast<std::size_t>(put);
  }
}

}  // namespace

std::string RunInChild(const ChildSetup& setup, const std::function<std::string()>& findings) {
  if (setup.unprivileged && ::geteuid() == 0) HandOver(setup.workFolder);
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "cannot make a pipe";
  pid_t child = ::fork();
  if (child < 0) return "cannot fork";
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string text = SetUp(setup);
    if (text.empty()) {
      try {
        text = findings();
      } catch (const std::exception& error) {
        text = std::string("the child threw: ") + error.what();
      }
    }
    WriteAll(pipeEnds[1], text);
    // Leaves without exit handlers, static destructors or flushing stdio buffers, which the child
    // merely copied from the test process.
    std::_Exit(0);
  }
  ::close(pipeEnds[1]);
  std::string text;
  char buffer[4096];
  // Reading comes before waitpid because a text larger than the pipe's buffer would block the
  // child's write, and both sides would wait forever.
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text += "\nthe child ended abnormally";
  return text;
}
