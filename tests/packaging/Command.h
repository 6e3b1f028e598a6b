// A shell command run to its end, for the tools a test checks its results with.
#pragma once

#include <string>

struct CommandResult {
  int exitCode;
  std::string output;  // standard output and standard error together
};

CommandResult RunCommand(const std::string& command);
