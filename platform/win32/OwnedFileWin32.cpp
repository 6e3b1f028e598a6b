#include <windows.h>

#include <cerrno>

#include "HandleWin32.h"
#include "UserWin32.h"
#include "platform/OwnedFile.h"

namespace platform {
namespace {

// Opens the entry as itself (a link is not followed) and keeps it only when it is of the kind
// asked for, is no link and belongs to the user. The folder is opened without delete sharing, so
// that it cannot be renamed or replaced while the file in it is read.
Handle OpenOwned(const std::filesystem::path& path, bool folder) {
  // Backup semantics open a folder too, so that one in a file's place is refused as untrusted
  // (ENOENT), as on POSIX systems, rather than failing to open (EACCES).
  DWORD flags = FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS;
  Handle item(::CreateFileW(path.c_str(), folder ? FILE_LIST_DIRECTORY | READ_CONTROL : GENERIC_READ | READ_CONTROL,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, flags, nullptr));
  if (!item.Valid()) return item;
  FileFacts facts;
  bool kind = QueryFileFacts(item.Get(), facts) && !(facts.attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
              ((facts.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder;
  if (kind && IsOwnedByUser(item.Get())) return item;
  ::SetLastError(ERROR_FILE_NOT_FOUND);
  return Handle(INVALID_HANDLE_VALUE);
}

}  // namespace

Result<std::string> ReadOwnedFile(const std::filesystem::path& folderPath, const std::filesystem::path& name) {
  if (folderPath.native().find(L'\0') != std::wstring::npos || name.native().find(L'\0') != std::wstring::npos)
    return Failure{EINVAL};
  Handle folder = OpenOwned(folderPath, true);
  if (!folder.Valid()) return Failure{ErrnoFromSystemError(::GetLastError())};
  Handle file = OpenOwned(folderPath / name, false);
  if (!file.Valid()) return Failure{ErrnoFromSystemError(::GetLastError())};
  Result<FileBytes> bytes = ReadToEnd(file);
  if (!bytes) return bytes.Why();
  return std::string(bytes->View());
}

}  // namespace platform
