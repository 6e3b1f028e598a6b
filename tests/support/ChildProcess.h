// A program run by a test as a real process, with some environment variables changed. The
// process is killed at the end if it still runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Eventually.h"

class ChildProcess {
 public:
  // Environment changes: a name mapped to nullopt is removed from the test's own environment.
  using Environment = std::map<std::string, std::optional<std::string>>;

  // arguments follow the program's name; output, when given, is the file that standard output
  // and standard error go to (created or emptied first); input, when given, the file that
  // standard input reads.
  ChildProcess(const std::string& program, const Environment& changes, const std::vector<std::string>& arguments = {},
               const std::string& output = "", const std::string& input = "");
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t Pid() const { return pid_; }
  // The exit code, 128 + the signal for a process killed by one, or nullopt when it is still
  // running after timeout.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  void Kill(int signal);
  // Processor time (user and system) the ended process used, in seconds.
  double CpuSeconds() const { return cpuSeconds_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> exitCode_;
  double cpuSeconds_ = 0;
};
