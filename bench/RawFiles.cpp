/*
 * Moves whole files between memory and disk with bare system calls, looping until every byte is
 * through and turning a failed call into a std::system_error.
 */
#include "RawFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

// Reads errno, so call it straight after the failing call.
[[noreturn]] void Fail(const std::string& what, const std::string& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path);
}

}  // namespace

std::string ReadRaw(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("open", path);
  struct stat info {};
  if (::fstat(fd, &info) != 0) Fail("fstat", path);
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  for (std::size_t filled = 0; filled < bytes.size();) {
    // A read may return less than asked: if 6 of 10 bytes arrive, the next call asks for 4 at
    // offset 6.
    ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got <= 0) Fail("read", path);
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  return bytes;
}

void WriteRaw(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) Fail("create", path);
  for (std::size_t written = 0; written < bytes.size();) {
    ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (put < 0) Fail("write", path);
    written += static_cast<std::size_t>(put);
  }
  // Some file systems report a failed write only at close.
  if (::close(fd) != 0) Fail("close", path);
}
