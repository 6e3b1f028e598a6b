// Runs a program to its end as a whole process, the way a user starts it, and gives back what
// the kernel says it cost.
//
// Linux carries the peak resident size of the process that starts a child over into the child's
// ru_maxrss (exec keeps the larger of the two), and this benchmark process grows to hold the
// national data. So children are started by a helper forked at the very start, while this
// process is still small, and their ru_maxrss is their own peak (at least the helper's few MiB).
#pragma once

#include <sys/resource.h>

#include <string>
#include <vector>

struct ChildExit {
  int status = 0;  // as wait4 gives it
  rusage usage{};  // the child's own: ru_maxrss is its peak resident size in KiB

  bool Succeeded() const;
};

// Forks the helper that starts the children. Call first thing in main.
void StartChildLauncher();

// Starts argv[0] (an absolute path) with standard input read from inputPath and standard output
// written to outputPath (created or truncated); standard error is the caller's. Waits for it.
ChildExit RunChild(const std::vector<std::string>& argv, const std::string& inputPath, const std::string& outputPath);
