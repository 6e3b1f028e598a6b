#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/CacheFolder.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// A folder that only the user running the program (or root) can change: no one else can put
// a link or a file of theirs in it, nor rename what is in it.
bool IsTrustedFolder(const struct stat& info) {
  uid_t user = ::geteuid();
  return S_ISDIR(info.st_mode) && (info.st_uid == user || info.st_uid == 0) &&
         ((info.st_mode & S_IWOTH) == 0 || (info.st_mode & S_ISVTX) != 0);
}

// Creates the folder's missing parents, private, each only inside a trusted folder; true when
// the parent is then a trusted folder.
bool TrustedParent(const fs::path& folder) {
  fs::path parent = folder.parent_path();
  struct stat info {};
  if (::stat(parent.c_str(), &info) == 0) return IsTrustedFolder(info);
  if (errno != ENOENT || parent == folder) return false;
  return TrustedParent(parent) && (::mkdir(parent.c_str(), 0700) == 0 || errno == EEXIST) &&
         ::stat(parent.c_str(), &info) == 0 && IsTrustedFolder(info);
}

// folder, created private when missing, when it is a real folder (no link) of the user running
// the program, in a trusted parent. One that its group or others may write is made private first.
bool IsOwnFolder(const fs::path& folder) {
  if (folder.empty() || !folder.is_absolute() || !TrustedParent(folder)) return false;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return false;
  return (info.st_mode & 022) == 0 || ::chmod(folder.c_str(), 0700) == 0;
}

}  // namespace

Result<fs::path> OwnCacheFolder(const fs::path& name) {
  fs::path candidates[3];
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') candidates[0] = fs::path(cache) / name;
  if (const char* home = std::getenv("HOME"); home && *home == '/') candidates[1] = fs::path(home) / ".cache" / name;
  // A run as another user that kept the user's environment (sudo -E, su without -) finds the
  // user's folders above, and takes its own home's.
  if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir && *user->pw_dir == '/')
    candidates[2] = fs::path(user->pw_dir) / ".cache" / name;
  for (const fs::path& folder : candidates)
    if (IsOwnFolder(folder)) return folder;
  // Each was missing, a link, another user's, or in a folder that others may change.
  return Failure{EACCES};
}

}  // namespace platform
