/*
 * Judges an entry by what lies at the path itself, and hands FindRuntimeFolder the session's
 * folder, empty when the variable is unset, with /tmp.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/FileSystem.h"
#include "platform/RuntimeFolder.h"

namespace platform {

EntryCheck CheckOwnEntry(const std::filesystem::path& path, EntryKind kind) {
  struct stat info {};
  // lstat does not follow a link, so a link is reported as one even when its target would pass.
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? EntryCheck::Missing : EntryCheck::Unreachable;
  if (S_ISLNK(info.st_mode)) return EntryCheck::Link;
  if (kind == EntryKind::File && !S_ISREG(info.st_mode)) return EntryCheck::NotAFile;
  if (kind != EntryKind::File && !S_ISDIR(info.st_mode)) return EntryCheck::NotAFolder;
  if (info.st_uid != ::getuid()) return EntryCheck::OtherOwner;
  // One group or other bit is enough: 0700 passes, 0750 leaves 050 and fails.
  if (kind == EntryKind::PrivateFolder && (info.st_mode & 077) != 0) return EntryCheck::OpenToOthers;
  return EntryCheck::Own;
}

Result<std::string> UserRuntimeFolderName() { return "kelmora-" + std::to_string(::getuid()); }

Result<std::filesystem::path> PrivateRuntimeFolder() {
  const char* session = std::getenv("XDG_RUNTIME_DIR");
  return FindRuntimeFolder(session ? session : "", "/tmp");
}

}  // namespace platform
