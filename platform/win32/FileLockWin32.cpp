#include <cerrno>
#include <thread>

#include "HandleWin32.h"
#include "platform/FileLock.h"

namespace platform {
namespace {

constexpr auto kRetry = std::chrono::milliseconds(20);
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens the lock file, created when missing if create says so, with access to read only when it
// cannot be written (a folder the user may not change). A link or anything but a file is refused.
HANDLE OpenOrCreate(const std::filesystem::path& path, bool create) {
  DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                              create ? OPEN_ALWAYS : OPEN_EXISTING, flags, nullptr);
  if (file != INVALID_HANDLE_VALUE) return file;
  return ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
}

Handle OpenLockFile(const std::filesystem::path& path, bool create, int& error) {
  Handle file(OpenOrCreate(path, create));
  if (!file.Valid()) {
    error = ErrnoFromSystemError(::GetLastError());
    return file;
  }
  FileFacts facts;
  if (!QueryFileFacts(file.Get(), facts) ||
      (facts.attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    error = EINVAL;
    return Handle(INVALID_HANDLE_VALUE);
  }
  return file;
}

int Lock(HANDLE file, LockMode mode, std::chrono::milliseconds wait) {
  auto end = std::chrono::steady_clock::now() + wait;
  DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (mode == LockMode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  for (;;) {
    OVERLAPPED whole{};
    if (::LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &whole)) return 0;
    DWORD error = ::GetLastError();
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) return ErrnoFromSystemError(error);
    if (std::chrono::steady_clock::now() >= end) return EWOULDBLOCK;
    std::this_thread::sleep_for(kRetry);
  }
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& path, LockMode mode, std::chrono::milliseconds wait) {
  Handle file = OpenLockFile(path, true, error_);
  if (!file.Valid()) return;
  error_ = Lock(file.Get(), mode, wait);
  if (error_ == 0) handle_ = reinterpret_cast<std::intptr_t>(file.Release());
}

// Only an install creates data\update.lock, and keeps it: a folder that no install has changed
// is not changed by reading it. Before the first install there is no lock to share, and readers
// go on without one.
FileLock FileLock::OnDataFolder(const std::filesystem::path& dataFolder, LockMode mode,
                                std::chrono::milliseconds wait) {
  FileLock lock;
  Handle file = OpenLockFile(dataFolder / "update.lock", mode == LockMode::Exclusive, lock.error_);
  if (!file.Valid()) return lock;
  lock.error_ = Lock(file.Get(), mode, wait);
  if (lock.error_ == 0) lock.handle_ = reinterpret_cast<std::intptr_t>(file.Release());
  return lock;
}

void FileLock::Unlock() {
  if (handle_ != kNone) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNone;
}

}  // namespace platform
