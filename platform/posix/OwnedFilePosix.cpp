#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FileDescriptorPosix.h"
#include "platform/FileSystem.h"
#include "platform/OwnedFile.h"

namespace platform {
namespace {

// O_NOFOLLOW makes a link fail (ELOOP, or ENOTDIR where a folder is asked for); opening the
// file relative to the folder that was checked keeps the folder from being swapped between the
// check and the read.
int OpenOwned(int folder, const char* path, int flags, mode_t kind) {
  int fd = ::openat(folder, path, flags | O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP || errno == ENOTDIR ? -ENOENT : -errno;
  if (IsOwn(fd, kind)) return fd;
  ::close(fd);
  return -ENOENT;
}

}  // namespace

Result<std::string> ReadOwnedFile(const std::filesystem::path& folderPath, const std::filesystem::path& name) {
  if (folderPath.native().find('\0') != std::string::npos || name.native().find('\0') != std::string::npos)
    return Failure{EINVAL};
  FileDescriptor folder(OpenOwned(AT_FDCWD, folderPath.c_str(), O_DIRECTORY, S_IFDIR));
  if (folder.Get() < 0) return Failure{-folder.Get()};
  FileDescriptor file(OpenOwned(folder.Get(), name.c_str(), O_NONBLOCK, S_IFREG));
  if (file.Get() < 0) return Failure{-file.Get()};
  Result<FileBytes> bytes = ReadToEnd(file);
  if (!bytes) return bytes.Why();
  return std::string(bytes->View());
}

}  // namespace platform
