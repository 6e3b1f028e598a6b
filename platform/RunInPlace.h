// Handing a process over to another program, so that whoever watches the process (Kelmora
// waiting on its update checker) watches the program, and its exit code is the process's.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/Result.h"

namespace platform {

// Runs the program file, a native path, with these arguments, in place of this process; returns
// only when it could not be started, with the cause. POSIX: the process becomes
// the program (exec): the same process, the same descriptors and signal handling. Windows: the
// program is started with this process's standard handles and console, in a job that ends it
// should this process be ended first; this process waits and exits with its exit code.
Failure RunInPlace(const std::filesystem::path& program, const std::vector<std::filesystem::path>& arguments);

}  // namespace platform
