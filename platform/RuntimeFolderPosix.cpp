/*
 * Finds a folder that this user alone can use: the one XDG_RUNTIME_DIR names if it passes the
 * check, else one under the shared folder, made on demand. A rejected candidate adds its reason to
 * the problem text, which is returned only when neither will do.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "FileSystem.h"
#include "RuntimeFolder.h"

namespace platform {

EntryCheck CheckOwnEntry(const std::filesystem::path& path, EntryKind kind) {
  struct stat info {};
  // lstat looks at the entry itself, so a link is reported as Link even where its target would
  // pass.
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? EntryCheck::Missing : EntryCheck::Unreachable;
  if (S_ISLNK(info.st_mode)) return EntryCheck::Link;
  if (kind == EntryKind::File && !S_ISREG(info.st_mode)) return EntryCheck::NotAFile;
  if (kind != EntryKind::File && !S_ISDIR(info.st_mode)) return EntryCheck::NotAFolder;
  if (info.st_uid != ::getuid()) return EntryCheck::OtherOwner;
  // 077 covers every bit of group and others: mode 0700 passes, 0750 leaves 050 and is refused.
  if (kind == EntryKind::PrivateFolder && (info.st_mode & 077) != 0) return EntryCheck::OpenToOthers;
  return EntryCheck::Own;
}

RuntimeFolder FindRuntimeFolder(const char* xdgRuntimeDir, const std::filesystem::path& shared) {
  std::u16string problem;
  if (xdgRuntimeDir && *xdgRuntimeDir) {
    std::filesystem::path session(xdgRuntimeDir);
    if (!session.is_absolute()) {
      problem = u"XDG_RUNTIME_DIR: \"" + PathText(session) + u"\" は絶対パスではありません。\n";
    } else {
      EntryCheck check = CheckOwnEntry(session, EntryKind::PrivateFolder);
      if (check == EntryCheck::Own) return {session, {}};
      problem = u"XDG_RUNTIME_DIR: " + DistrustText(session, check) + u"\n";
    }
  }
  std::filesystem::path fallback = shared / ("kelmora-" + std::to_string(::getuid()));
  ::mkdir(fallback.c_str(), 0700);  // an entry that exists already is checked as found
  EntryCheck check = CheckOwnEntry(fallback, EntryKind::PrivateFolder);
  // The complaint about XDG_RUNTIME_DIR is dropped once the fallback serves.
  if (check == EntryCheck::Own) return {fallback, {}};
  problem += DistrustText(fallback, check) + u"\n本人だけが使える一時フォルダーを用意できません。";
  return {{}, problem};
}

RuntimeFolder PrivateRuntimeFolder() { return FindRuntimeFolder(std::getenv("XDG_RUNTIME_DIR"), "/tmp"); }

}  // namespace platform
