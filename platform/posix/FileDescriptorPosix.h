// An open POSIX file descriptor, closed when its owner goes; a negative value owns nothing.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/FileBytes.h"
#include "platform/Result.h"

namespace platform {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Gives up the descriptor without closing it.
  int Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes the descriptor held and holds fd instead.
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes now; returns 0 or the errno of a failed close (a late write error on some file systems).
  [[nodiscard]] int Close() {
    int result = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// True when the open file is of that kind (S_IFDIR, S_IFREG ...) and belongs to the user
// running the program.
inline bool IsOwn(int fd, mode_t kind) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && (info.st_mode & S_IFMT) == kind && info.st_uid == ::getuid();
}

// The bytes from the file's position to its end: EISDIR for a folder, kNotARegularFile for any
// other kind of file that is not a regular one.
Result<FileBytes> ReadToEnd(const FileDescriptor& file);

}  // namespace platform
