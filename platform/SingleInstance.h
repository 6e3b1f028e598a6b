// The guard that lets only one instance of a program run per user. Whoever holds it keeps it
// until the guard is destroyed or the process ends in any way, a crash included. On Linux it is a
// lock on the file NAME.lock in the private runtime folder (RuntimeFolder.h), which the kernel
// drops with the process; on Windows the named mutex NAME of the user's session, which the system
// frees with its last handle.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "Result.h"

namespace platform {

// The error of a guard that another process holds.
inline constexpr int kGuardHeldElsewhere = EBUSY;

class SingleInstanceGuard {
 public:
  // The guard of that name, held by this process. Fails with kGuardHeldElsewhere while another
  // process holds it; else with a sentence for the user: the name, the private runtime folder
  // that could not be had, or what was found in place of the guard's file. A name is a plain
  // name, the same on both systems: empty, or holding NUL, "/" or "\\" (which picks a namespace
  // of the system's mutexes on Windows), it is refused.
  static Result<SingleInstanceGuard> Take(std::string_view name);

  SingleInstanceGuard(SingleInstanceGuard&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
  SingleInstanceGuard(const SingleInstanceGuard&) = delete;
  SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;
  ~SingleInstanceGuard() { Release(); }

  // Lets the guard go before the object does.
  void Release();

 private:
  explicit SingleInstanceGuard(std::intptr_t handle) : handle_(handle) {}

  std::intptr_t handle_ = -1;  // the lock file's descriptor, or the mutex's handle; -1 once let go
};

// The problem of a name that no guard may have (see Take); empty for a good name.
std::u16string GuardNameProblem(std::string_view name);

}  // namespace platform
