#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/DurableFile.h"

namespace platform {
namespace {

Result<> FlushFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failure{errno};
  int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  if (error != 0) return Failure{error};
  return Done{};
}

bool HasNul(const std::filesystem::path& path) { return path.native().find('\0') != std::string::npos; }

}  // namespace

Result<> WriteDurably(const std::filesystem::path& path, std::string_view bytes) {
  if (HasNul(path)) return Failure{EINVAL};
  ::unlink(path.c_str());
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Failure{errno};
  int error = 0;
  for (std::size_t done = 0; done < bytes.size() && error == 0;) {
    ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0)
      error = errno;
    else
      done += static_cast<std::size_t>(put);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return Done{};
  ::unlink(path.c_str());
  return Failure{error};
}

Result<> RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (HasNul(from) || HasNul(to)) return Failure{EINVAL};
  if (::rename(from.c_str(), to.c_str()) != 0) return Failure{errno};
  // The rename is done whatever the flush says: callers that took a failure for an undone
  // rename would believe the old file still there. A folder that cannot be flushed (some
  // network and FUSE file systems refuse fsync on a folder) leaves it to the system's own
  // write-back.
  static_cast<void>(FlushFolder(to.parent_path()));
  return Done{};
}

}  // namespace platform
