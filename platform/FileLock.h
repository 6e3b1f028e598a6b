// Locks that several programs take on the same files: shared by those that read, held alone by
// the one that changes them. The system drops a lock with the process however it ends, a kill
// included, and programs started by the holder do not inherit it.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "platform/Result.h"

namespace platform {

enum class LockMode { Shared, Exclusive };

class FileLock {
 public:
  // Locks the regular file at path, created (private to the user) when missing and never
  // through a link, waiting up to wait for others to let go. Fails with EWOULDBLOCK while others
  // held it to the end, or with why the file failed.
  static Result<FileLock> Take(const std::filesystem::path& path, LockMode mode, std::chrono::milliseconds wait);
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  // False once let go, and for a lock that was moved away.
  bool Held() const { return handle_ != kNone; }
  // Lets go before the object goes.
  void Unlock();

  // The lock on a program folder's data/: readers share it while they read, an install holds it
  // alone. On POSIX the folder itself is locked, so that nothing is created in it and a folder
  // that the user cannot write can still be locked; Windows locks no folder, so there it is
  // data\update.lock, which the first install creates (readers before it have none to share).
  static Result<FileLock> OnDataFolder(const std::filesystem::path& dataFolder, LockMode mode,
                                       std::chrono::milliseconds wait);

 private:
  static constexpr std::intptr_t kNone = -1;
  explicit FileLock(std::intptr_t handle) : handle_(handle) {}

  std::intptr_t handle_ = kNone;  // a descriptor, or a HANDLE
};

}  // namespace platform
