// The guard that lets only one instance of a program run per user. Whoever holds it keeps it
// until the guard is destroyed or the process ends in any way, a crash included. On Linux it is a
// lock on the file NAME.lock in the private runtime folder (RuntimeFolder.h), which the kernel
// drops with the process; on Windows the named mutex NAME of the user's session, which the system
// frees with its last handle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class GuardState {
  Held,           // this process holds the guard
  HeldElsewhere,  // another process holds a guard of that name
  NotCreated,     // the guard could not be set up
};

class SingleInstanceGuard {
 public:
  // A name is a plain name, the same on both systems: empty, or holding NUL, "/" or "\\" (which
  // picks a namespace of the system's mutexes on Windows), it is refused (NotCreated).
  explicit SingleInstanceGuard(std::string_view name);
  SingleInstanceGuard(const SingleInstanceGuard&) = delete;
  SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;
  ~SingleInstanceGuard();

  GuardState State() const { return state_; }
  // For NotCreated, why, for the user: the name, the private runtime folder that could not be
  // had, or what was found in place of the guard's file. Empty otherwise.
  const std::u16string& Problem() const { return problem_; }

 private:
  GuardState state_ = GuardState::NotCreated;
  std::u16string problem_;
  std::intptr_t handle_ = -1;  // the lock file's descriptor, or the mutex's handle
};

// The problem of a name that no guard may have (see the constructor); empty for a good name.
std::u16string GuardNameProblem(std::string_view name);

}  // namespace platform
