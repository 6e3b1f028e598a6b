/*
 * Starts a program with posix_spawn and then polls for its end. The exit code is stored once wait4
 * has reaped the process, and from then on Wait returns it at once, Kill sends nothing and the
 * destructor has nothing to do.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

ChildProcess::ChildProcess(const std::string& program, const Environment& changes,
                           const std::vector<std::string>& arguments, const std::string& output,
                           const std::string& input) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    std::string text = *entry;
    // A changed variable is dropped here, so its new value never stands beside the old one, and
    // one mapped to nullopt stays gone.
    if (!changes.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : changes)
    if (value) entries.push_back(name + "=" + *value);
  // envp and argv point into these strings, which must stay unchanged until posix_spawn returns.
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!output.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Duplicated after the open, so both streams share one file offset and don't overwrite each
    // other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  int error = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error) throw std::runtime_error("cannot start " + program + ": error " + std::to_string(error));
}

ChildProcess::~ChildProcess() {
  if (exitCode_) return;
  Kill(SIGKILL);
  Wait(std::chrono::seconds(10));
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (!exitCode_) {
    int status = 0;
    rusage usage{};
    // Polled before the deadline is checked, so even a zero timeout notices an ended process.
    pid_t done = wait4(pid_, &status, WNOHANG, &usage);
    if (done == pid_) {
      // An exit with 3 gives 3; death by SIGKILL (9) gives 137.
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      cpuSeconds_ =
          usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    } else if (std::chrono::steady_clock::now() >= end) {
      break;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return exitCode_;
}

void ChildProcess::Kill(int signal) {
  // Once reaped, the pid may be reused by another process.
  if (!exitCode_) ::kill(pid_, signal);
}
