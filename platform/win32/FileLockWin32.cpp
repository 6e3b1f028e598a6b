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

// The lock file, locked: it is opened as OpenOrCreate does and locked, waiting up to wait.
Result<Handle> OpenLocked(const std::filesystem::path& path, bool create, LockMode mode,
                          std::chrono::milliseconds wait) {
  Handle file(OpenOrCreate(path, create));
  if (!file.Valid()) return Failure{ErrnoFromSystemError(::GetLastError())};
  FileFacts facts;
  if (!QueryFileFacts(file.Get(), facts) ||
      (facts.attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0)
    return Failure{EINVAL};
  auto end = std::chrono::steady_clock::now() + wait;
  DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (mode == LockMode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  for (;;) {
    OVERLAPPED whole{};
    if (::LockFileEx(file.Get(), flags, 0, MAXDWORD, MAXDWORD, &whole)) return file;
    DWORD error = ::GetLastError();
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) return Failure{ErrnoFromSystemError(error)};
    if (std::chrono::steady_clock::now() >= end) return Failure{EWOULDBLOCK};
    std::this_thread::sleep_for(kRetry);
  }
}

}  // namespace

Result<FileLock> FileLock::Take(const std::filesystem::path& path, LockMode mode, std::chrono::milliseconds wait) {
  Result<Handle> file = OpenLocked(path, true, mode, wait);
  if (!file) return file.Why();
  return FileLock(reinterpret_cast<std::intptr_t>(file->Release()));
}

// Only an install creates data\update.lock, and keeps it: a folder that no install has changed
// is not changed by reading it. Before the first install there is no lock to share, and readers
// go on without one.
Result<FileLock> FileLock::OnDataFolder(const std::filesystem::path& dataFolder, LockMode mode,
                                        std::chrono::milliseconds wait) {
  Result<Handle> file = OpenLocked(dataFolder / "update.lock", mode == LockMode::Exclusive, mode, wait);
  if (!file) return file.Why();
  return FileLock(reinterpret_cast<std::intptr_t>(file->Release()));
}

void FileLock::Unlock() {
  if (handle_ != kNone) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNone;
}

}  // namespace platform
