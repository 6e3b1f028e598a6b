#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "FileDescriptorPosix.h"
#include "platform/FileSystem.h"
#include "platform/RunFolder.h"

namespace platform {
namespace {

// The lock file in each folder. Its owner holds an flock on it for the folder's life and has
// written its process id into it once it held the lock; the kernel drops the lock when the
// owner ends in any way. An empty lock file belongs to a folder still being made.
constexpr char kLockName[] = ".lock";

int Lock(int fd, int how) {
  int result;
  do {
    result = ::flock(fd, how);
  } while (result != 0 && errno == EINTR);
  return result;
}

// A folder left by a run that ended without deleting it: a real folder (not a link) of this
// user, whose lock file is a regular file of this user that names its owner and is not locked.
// The lock taken here stays until the folder is gone, so that no other run decides the same.
bool IsLeftOver(int temp, const char* name, FileDescriptor& lock) {
  FileDescriptor folder(::openat(temp, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (folder.Get() < 0 || !IsOwn(folder.Get(), S_IFDIR)) return false;
  FileDescriptor file(::openat(folder.Get(), kLockName, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (file.Get() < 0 || !IsOwn(file.Get(), S_IFREG) || Lock(file.Get(), LOCK_EX | LOCK_NB) != 0) return false;
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0 || info.st_size == 0) return false;
  lock.Reset(file.Release());
  return true;
}

void DeleteLeftOvers(const std::filesystem::path& temp, std::string_view prefix) {
  FileDescriptor folder(::open(temp.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0) return;
  DIR* entries = ::fdopendir(::dup(folder.Get()));
  if (!entries) return;
  while (const dirent* entry = ::readdir(entries)) {
    std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
    FileDescriptor lock(-1);
    // Nothing to do when it cannot be deleted now: the next run tries again.
    if (IsLeftOver(folder.Get(), entry->d_name, lock)) static_cast<void>(DeleteFolderTree(temp / name));
  }
  ::closedir(entries);
}

}  // namespace

Result<RunFolder> RunFolder::Make(std::string_view prefix) {
  Result<std::filesystem::path> temp = TempFolderPath();
  if (!temp) return temp.Why();
  DeleteLeftOvers(*temp, prefix);
  std::string name = (*temp / (std::string(prefix) + "XXXXXX")).native();
  if (!::mkdtemp(name.data())) return Failure{errno};
  // Made with mode 0700 under a name that did not exist: only this user can enter it, and no
  // one can have put anything into it. The lock file is made likewise, never through a link.
  FileDescriptor folder(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  FileDescriptor lock(
      folder.Get() < 0 ? -1
                       : ::openat(folder.Get(), kLockName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  // Waits while another run's clean-up looks at the fresh, empty lock file; that takes no time.
  if (lock.Get() < 0 || Lock(lock.Get(), LOCK_EX) != 0) {
    int error = errno;
    static_cast<void>(DeleteFolderTree(name));  // a folder that stays holds nothing
    return Failure{error};
  }
  std::string owner = std::to_string(::getpid()) + "\n";
  if (::write(lock.Get(), owner.data(), owner.size()) != static_cast<ssize_t>(owner.size())) {
    int error = errno ? errno : EIO;
    static_cast<void>(DeleteFolderTree(name));  // a folder that stays holds nothing of the run
    return Failure{error};
  }
  return RunFolder(name, lock.Release());
}

RunFolder::~RunFolder() {
  if (lock_ < 0) return;
  // The lock is kept until the folder is gone; what is left is a left-over, which the next run deletes.
  static_cast<void>(DeleteFolderTree(path_));
  ::close(lock_);
}

}  // namespace platform
