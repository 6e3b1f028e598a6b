#include <windows.h>

#include <cerrno>

#include "HandleWin32.h"
#include "UserWin32.h"
#include "platform/FileSystem.h"
#include "platform/RuntimeFolder.h"

namespace platform {

// The entry is opened as itself, so that a link or junction is seen as one.
EntryCheck CheckOwnEntry(const std::filesystem::path& path, EntryKind kind) {
  DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? EntryCheck::Missing
                                                                          : EntryCheck::Unreachable;
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryCheck::Link;
  bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (kind == EntryKind::File && folder) return EntryCheck::NotAFile;
  if (kind != EntryKind::File && !folder) return EntryCheck::NotAFolder;
  Handle item(::CreateFileW(path.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!item.Valid()) return EntryCheck::Unreachable;
  if (kind == EntryKind::File && ::GetFileType(item.Get()) != FILE_TYPE_DISK) return EntryCheck::NotAFile;
  if (!IsOwnedByUser(item.Get())) return EntryCheck::OtherOwner;
  if (kind == EntryKind::PrivateFolder && IsChangeableByOthers(item.Get())) return EntryCheck::OpenToOthers;
  return EntryCheck::Own;
}

Result<std::string> UserRuntimeFolderName() {
  std::string sid = UserSidText();
  if (sid.empty()) return Failure(EIO);
  return "kelmora-" + sid;
}

// The user's temporary folder lies in the profile and is normally private; when %TMP% names a
// folder that others may change, the user's own folder is made in it.
Result<std::filesystem::path> PrivateRuntimeFolder() {
  Result<std::filesystem::path> temp = TempFolderPath();
  if (!temp) return Failure{u"一時フォルダーのパスを取得できません。"};
  return FindRuntimeFolder(*temp, *temp);
}

}  // namespace platform
