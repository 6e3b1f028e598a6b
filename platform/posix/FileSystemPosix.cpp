#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "FileDescriptorPosix.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

namespace platform {
namespace {

bool HasNul(const std::filesystem::path& path) { return path.native().find('\0') != std::string::npos; }

// What a failed creation means: ELOOP from O_NOFOLLOW is a link in the file's place, ENXIO from
// O_NONBLOCK a FIFO without a reader.
int CreateError(const std::filesystem::path& path, int errnum) {
  struct stat info {};
  if (errnum == ELOOP && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return kLinkNotFollowed;
  if (errnum == ENXIO) return kNotARegularFile;
  return errnum;
}

// A file is opened with O_NONBLOCK, so that a FIFO cannot keep the open waiting; once it is
// known to be a regular file, its reads and writes go on as usual.
Result<> WaitFromNowOn(const FileDescriptor& file) {
  int flags = ::fcntl(file.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return Failure{errno};
  return Done{};
}

Result<> MakeFolder(const std::filesystem::path& path, mode_t mode) {
  if (HasNul(path)) return Failure{EINVAL};
  if (::mkdir(path.c_str(), mode) != 0) return Failure{errno};
  return Done{};
}

}  // namespace

const char16_t kProgramSuffix[] = u"";
const bool kFileWritesPayOnAThread = false;

std::u16string PathText(const std::filesystem::path& path) { return Utf8ToUnicode(path.native()); }

std::filesystem::path PathFromText(std::u16string_view text) { return UnicodeToUtf8(text); }

Result<FileBytes> ReadToEnd(const FileDescriptor& file) {
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return Failure{errno};
  if (S_ISDIR(info.st_mode)) return Failure{EISDIR};
  if (!S_ISREG(info.st_mode)) return Failure{kNotARegularFile};
  if (Result<> waiting = WaitFromNowOn(file); !waiting) return waiting.Why();
  // One byte beyond the size, so that the read which meets the end needs no bigger buffer.
  FileBytes content(static_cast<std::size_t>(info.st_size) + 1);
  for (;;) {
    if (content.Size() == content.Capacity()) content.Grow(2 * content.Capacity());  // the file grew
    ssize_t got = ::read(file.Get(), content.Data() + content.Size(), content.Capacity() - content.Size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Failure{errno};
    if (got == 0) break;
    content.SetSize(content.Size() + static_cast<std::size_t>(got));
  }
  return content;
}

Result<FileBytes> ReadWholeFileBytes(const std::filesystem::path& path) {
  if (HasNul(path)) return Failure{EINVAL};
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.Get() < 0) return Failure{errno};
  return ReadToEnd(file);
}

Result<> WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  if (HasNul(path)) return Failure{EINVAL};
  // Truncated only once it is known to be a regular file with this one name.
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
  if (file.Get() < 0) return Failure{CreateError(path, errno)};
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return Failure{errno};
  if (!S_ISREG(info.st_mode)) return Failure{kNotARegularFile};
  if (info.st_nlink != 1) return Failure{kLinkNotFollowed};
  if (Result<> waiting = WaitFromNowOn(file); !waiting) return waiting.Why();
  // A new file is not truncated: on ext4, a file truncated to nothing is flushed to the disk
  // as it is closed (the file system's guard for files replaced in place), which made every
  // prefecture file of the split wait for the disk.
  if (info.st_size != 0 && ::ftruncate(file.Get(), 0) != 0) return Failure{errno};
  int error = 0;
  for (std::size_t written = 0; written < bytes.size() && error == 0;) {
    ssize_t put = ::write(file.Get(), bytes.data() + written, bytes.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0)
      error = errno;
    else
      written += static_cast<std::size_t>(put);
  }
  int closeError = file.Close();
  if (error == 0) error = closeError;
  if (error == 0) return Done{};
  ::unlink(path.c_str());
  return Failure{error, FailedStep::Write};
}

Result<> CreateFolder(const std::filesystem::path& path) { return MakeFolder(path, 0777); }

Result<> CreatePrivateFolder(const std::filesystem::path& path) { return MakeFolder(path, 0700); }

Result<> DeleteFolderTree(const std::filesystem::path& path) {
  if (HasNul(path)) return Failure{EINVAL};
  std::error_code error;
  // remove_all removes a link itself and never descends through one.
  std::filesystem::remove_all(path, error);
  if (error) return Failure{error.value()};
  return Done{};
}

bool IsFolder(const std::filesystem::path& path) {
  struct stat info {};
  return !HasNul(path) && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Result<> SetCurrentFolder(const std::filesystem::path& path) {
  if (HasNul(path)) return Failure{EINVAL};
  if (::chdir(path.c_str()) != 0) return Failure{errno};
  return Done{};
}

Result<std::filesystem::path> TempFolderPath() {
  std::string path = "/tmp";
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      path = value;
      break;
    }
  }
  if (path.back() != kPathDelimiter) path += kPathDelimiter;
  if (path.size() > 259) return Failure{ENAMETOOLONG};
  return std::filesystem::path(path);
}

std::filesystem::path ProgramFileName() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

std::filesystem::path ExtractFileDir(const std::filesystem::path& path) {
  const std::string& text = path.native();
  std::size_t last = text.rfind(kPathDelimiter);
  if (last == std::string::npos) return {};
  bool keep = last == 0 || text[last - 1] == kPathDelimiter;
  return text.substr(0, keep ? last + 1 : last);
}

}  // namespace platform
