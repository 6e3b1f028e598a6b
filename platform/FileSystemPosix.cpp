/*
 * Carries out file and folder operations with POSIX calls, taking and giving paths as ANSI text.
 * Paths bound for the system are refused if they hold a NUL and then pass through NativePath,
 * which turns them into UTF-8; paths learned from the system make the reverse trip. Reads report
 * an errno value, with 0 for success, and writes add the stage that failed, while the folder
 * operations report just true or false.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "AnsiText.h"
#include "FileDescriptorPosix.h"
#include "FileSystem.h"
#include "Utf8.h"

namespace platform {
namespace {

// c_str() ends at the first NUL, so the system would act on a shorter path than the caller gave.
bool HasNul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

}  // namespace

std::string NativePath(std::string_view ansiPath) { return UnicodeToUtf8(AnsiToUnicode(ansiPath)); }

// Works in a local buffer and swaps it in at the end, so bytes keeps its old content on any
// failure. The size from fstat is a first guess: a file that reports 0 but has content starts with
// 1 byte of room and grows by 65536.
int ReadToEnd(const FileDescriptor& file, std::string& bytes) {
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  // One byte beyond the size, so that the read which meets the end needs no bigger buffer.
  std::string content;
  content.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == content.size()) content.resize(content.size() + 65536);  // the file grew
    ssize_t got = ::read(file.Get(), content.data() + filled, content.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  content.resize(filled);
  bytes.swap(content);
  return 0;
}

int ReadWholeFile(std::string_view ansiPath, std::string& bytes) {
  if (HasNul(ansiPath)) return EINVAL;
  FileDescriptor file(::open(NativePath(ansiPath).c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) return errno;
  return ReadToEnd(file, bytes);
}

WriteResult WriteWholeFile(std::string_view ansiPath, std::string_view bytes) {
  if (HasNul(ansiPath)) return {WriteFailure::Create, EINVAL};
  std::string path = NativePath(ansiPath);
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (file.Get() < 0) return {WriteFailure::Create, errno};
  int error = 0;
  for (std::size_t written = 0; written < bytes.size() && error == 0;) {
    ssize_t put = ::write(file.Get(), bytes.data() + written, bytes.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0)
      error = errno;
    else
      written += static_cast<std::size_t>(put);
  }
  // Closing can report a write error that no write call did, so its result counts too; an earlier
  // error takes precedence.
  int closeError = file.Close();
  if (error == 0) error = closeError;
  if (error == 0) return {};
  ::unlink(path.c_str());
  return {WriteFailure::Write, error};
}

bool CreateFolder(std::string_view ansiPath) {
  return !HasNul(ansiPath) && ::mkdir(NativePath(ansiPath).c_str(), 0777) == 0;
}

// A path that does not exist counts as deleted: remove_all sets no error for it.
bool DeleteFolderTree(std::string_view ansiPath) {
  if (HasNul(ansiPath)) return false;
  std::error_code error;
  // remove_all removes a link itself and never descends through one.
  std::filesystem::remove_all(std::filesystem::path(NativePath(ansiPath)), error);
  return !error;
}

bool IsFolder(std::string_view ansiPath) {
  struct stat info {};
  return !HasNul(ansiPath) && ::stat(NativePath(ansiPath).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool SetCurrentFolder(std::string_view ansiPath) {
  return !HasNul(ansiPath) && ::chdir(NativePath(ansiPath).c_str()) == 0;
}

std::string TempFolderPath() {
  std::string path = "/tmp";
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      path = value;
      break;
    }
  }
  if (path.back() != kPathDelimiter) path += kPathDelimiter;
  std::string ansi = UnicodeToAnsi(Utf8ToUnicode(path));
  // The limit counts ANSI bytes with the closing delimiter: 259 pass, 260 give an empty string.
  return ansi.size() > 259 ? std::string() : ansi;
}

std::string ProgramFileName() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : UnicodeToAnsi(Utf8ToUnicode(path.string()));
}

std::string ExtractFileDir(std::string_view path) {
  std::size_t last = path.rfind(kPathDelimiter);
  if (last == std::string_view::npos) return {};
  // Keeps the delimiter when it is the root or follows another one: "/a/b" gives "/a", but "/a"
  // gives "/".
  bool keep = last == 0 || path[last - 1] == kPathDelimiter;
  return std::string(path.substr(0, keep ? last + 1 : last));
}

}  // namespace platform
