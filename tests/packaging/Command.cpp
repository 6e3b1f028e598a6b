/*
 * Runs a shell command through popen, reads its merged output until the pipe ends, then reaps it
 * with pclose; exitCode stays -1 unless it exited normally.
 */
#include "Command.h"

#include <sys/wait.h>

#include <cstdio>
#include <stdexcept>

CommandResult RunCommand(const std::string& command) {
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run: " + command);
  CommandResult result{-1, {}};
  char buffer[4096];
  for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    result.output.append(buffer, count);
  int status = ::pclose(pipe);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}
