#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "FileSystem.h"
#include "SingleInstance.h"

namespace platform {

// A lock on a file in the user's temporary folder, which is the user's own runtime folder where
// the session has one. The kernel drops the lock with the last descriptor, so a killed holder
// frees it; the descriptor closes on exec, so programs started from here do not keep it. The
// user id in the name keeps users apart where the folder is shared.
SingleInstanceGuard::SingleInstanceGuard(std::string_view name) {
  std::filesystem::path folder = TempFolderPath();
  if (folder.empty() || name.find('\0') != std::string_view::npos) return;
  std::filesystem::path path = folder / (std::string(name) + "-" + std::to_string(::getuid()) + ".lock");
  handle_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (handle_ < 0) return;
  int result;
  do {
    result = ::flock(handle_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = GuardState::Held;
    return;
  }
  state_ = errno == EWOULDBLOCK ? GuardState::HeldElsewhere : GuardState::NotCreated;
  ::close(handle_);
  handle_ = -1;
}

SingleInstanceGuard::~SingleInstanceGuard() {
  if (handle_ >= 0) ::close(handle_);
}

}  // namespace platform
