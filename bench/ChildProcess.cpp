/*
 * Runs programs through a helper process forked by StartChildLauncher, which must be called before
 * RunChild. RunChild sends the paths and argv down one pipe; the helper spawns the program, waits
 * for it and sends its exit status and resource usage back on the other. Both pipe ends are
 * globals and replies carry no number, so calls must not overlap.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

extern char** environ;

namespace {

// The pipes to and from the helper. A request is input path, output path, then argv, each
// sent as its length and its bytes after a count; the reply is one Reply.
int requestFd = -1, replyFd = -1;

// Crosses the pipe as raw bytes between two copies of the same process, so it must hold plain
// values only, no pointers or strings.
struct Reply {
  int spawnError = 0;
  ChildExit exit;
};

// A write to a pipe may take only part of the data or be interrupted by a signal, so it goes on
// until nothing is left.
void WriteAll(int fd, const void* data, std::size_t size) {
  auto bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t put = ::write(fd, bytes, size);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) throw std::system_error(errno, std::generic_category(), "write to the child launcher");
    bytes += put;
    size -= static_cast<std::size_t>(put);
  }
}

// False at the end of the stream.
bool ReadAll(int fd, void* data, std::size_t size) {
  auto bytes = static_cast<char*>(data);
  while (size > 0) {
    ssize_t got = ::read(fd, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    // A read error counts as the end too; bytes already read of an unfinished item are given up.
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

void SendStrings(int fd, const std::vector<std::string>& strings) {
  auto count = static_cast<std::uint32_t>(strings.size());
  WriteAll(fd, &count, sizeof count);
  for (const std::string& s : strings) {
    auto length = static_cast<std::uint32_t>(s.size());
    WriteAll(fd, &length, sizeof length);
    WriteAll(fd, s.data(), s.size());
  }
}

bool ReceiveStrings(int fd, std::vector<std::string>& strings) {
  std::uint32_t count = 0;
  if (!ReadAll(fd, &count, sizeof count)) return false;
  // Replaces whatever the previous request left in the vector, which Serve uses again for each
  // one.
  strings.assign(count, {});
  for (std::string& s : strings) {
    std::uint32_t length = 0;
    if (!ReadAll(fd, &length, sizeof length)) return false;
    s.resize(length);
    if (!ReadAll(fd, s.data(), length)) return false;
  }
  return true;
}

// request: input path, output path, argv.
Reply Spawn(const std::vector<std::string>& request) {
  std::vector<char*> args;
  // The pointers lead into request, which must outlive the spawn. Its first two strings are the
  // paths, so argv starts at index 2.
  for (std::size_t i = 2; i < request.size(); ++i) args.push_back(const_cast<char*>(request[i].c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, request[0].c_str(), O_RDONLY, 0);
  // Output replaces an existing file. Standard error is not redirected and stays the helper's own.
  posix_spawn_file_actions_addopen(&actions, 1, request[1].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  Reply reply;
  pid_t pid = 0;
  // The program is given by its path, with no search of PATH. The error comes back as the return
  // value, not in errno.
  reply.spawnError = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (reply.spawnError != 0) return reply;
  // Waiting for this pid alone gives the usage of this one child, not a sum over earlier ones.
  while (::wait4(pid, &reply.exit.status, 0, &reply.exit.usage) < 0)
    if (errno != EINTR) {
      reply.spawnError = errno;
      break;
    }
  return reply;
}

// The helper: serves requests until this process ends and the request pipe closes.
[[noreturn]] void Serve(int requests, int replies) {
  std::vector<std::string> request;
  while (ReceiveStrings(requests, request)) {
    Reply reply = Spawn(request);
    WriteAll(replies, &reply, sizeof reply);
  }
  ::_exit(0);
}

}  // namespace

// A child killed by a signal has not exited normally, so it fails whatever its status bits hold.
bool ChildExit::Succeeded() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

void StartChildLauncher() {
  int requests[2], replies[2];
  // Close-on-exec keeps the pipe ends out of the programs the helper spawns.
  if (::pipe2(requests, O_CLOEXEC) != 0 || ::pipe2(replies, O_CLOEXEC) != 0)
    throw std::system_error(errno, std::generic_category(), "pipe2");
  pid_t pid = ::fork();
  if (pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
  // The helper closes its copy of the request pipe's write end; holding it, it would never see the
  // end of the stream and never exit.
  if (pid == 0) {
    ::close(requests[1]);
    ::close(replies[0]);
    Serve(requests[0], replies[1]);
  }
  ::close(requests[0]);
  ::close(replies[1]);
  requestFd = requests[1];
  replyFd = replies[0];
}

ChildExit RunChild(const std::vector<std::string>& argv, const std::string& inputPath, const std::string& outputPath) {
  std::vector<std::string> request = {inputPath, outputPath};
  request.insert(request.end(), argv.begin(), argv.end());
  SendStrings(requestFd, request);
  Reply reply;
  if (!ReadAll(replyFd, &reply, sizeof reply)) throw std::runtime_error("the child launcher is gone");
  // spawnError also carries a failed wait, so this can be thrown after the program has started.
  if (reply.spawnError != 0) throw std::system_error(reply.spawnError, std::generic_category(), "run " + argv[0]);
  return reply.exit;
}
