/*
 * Locks a file or a data folder with flock, trying again until the wait runs out. Both ways in
 * open a descriptor and pass it to the same retry loop; the FileLock then keeps it, and closing it
 * gives up the lock.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/FileLock.h"

namespace platform {
namespace {

constexpr auto kRetry = std::chrono::milliseconds(20);

// Locks descriptor fd (closed on failure).
Result<> Lock(int fd, LockMode mode, std::chrono::milliseconds wait) {
  auto end = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, (mode == LockMode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) return Done{};
    int error = errno;
    // The clock is read only after an attempt, so a wait of zero still tries once. An interrupted
    // call is repeated at once, even past the end.
    if (error != EINTR && (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= end)) {
      ::close(fd);
      return Failure{error};
    }
    if (error == EWOULDBLOCK) std::this_thread::sleep_for(kRetry);
  }
}

}  // namespace

Result<FileLock> FileLock::Take(const std::filesystem::path& path, LockMode mode, std::chrono::milliseconds wait) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return Failure{errno};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Failure{EINVAL};
  }
  // On failure Lock has already closed fd, so it must not be closed again here.
  if (Result<> locked = Lock(fd, mode, wait); !locked) return locked.Why();
  return FileLock(fd);
}

Result<FileLock> FileLock::OnDataFolder(const std::filesystem::path& dataFolder, LockMode mode,
                                        std::chrono::milliseconds wait) {
  // The folder's own descriptor carries the lock, so no lock file appears in it.
  int fd = ::open(dataFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failure{errno};
  if (Result<> locked = Lock(fd, mode, wait); !locked) return locked.Why();
  return FileLock(fd);
}

void FileLock::Unlock() {
  if (handle_ != kNone) ::close(static_cast<int>(handle_));
  // Makes a second call do nothing, where it could otherwise close a reused descriptor number.
  handle_ = kNone;
}

}  // namespace platform
