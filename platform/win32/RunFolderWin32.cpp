#include <windows.h>

#include <cerrno>
#include <random>
#include <string>

#include "HandleWin32.h"
#include "UserWin32.h"
#include "platform/FileSystem.h"
#include "platform/RunFolder.h"

namespace platform {
namespace {

// The lock file in each folder: its owner keeps it open, shared with no one, for the folder's
// life; the system closes it when the owner ends in any way. A folder whose lock file can be
// opened so is left over.
constexpr wchar_t kLockName[] = L".lock";
constexpr std::size_t kRandomLength = 6;

Handle OpenLock(const std::filesystem::path& folder, DWORD disposition) {
  return Handle(::CreateFileW((folder / kLockName).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

// A folder left by a run that ended without deleting it: a real folder (not a link or junction)
// of this user, whose lock file is a regular file of this user that names its owner and can be
// opened shared with no one, so that no run holds it. The folder is opened without delete
// sharing, so that it cannot be swapped for another while it is looked at.
bool IsLeftOver(const std::filesystem::path& folder) {
  Handle item(::CreateFileW(folder.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  FileFacts facts;
  if (!item.Valid() || !QueryFileFacts(item.Get(), facts) || (facts.attributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
      !(facts.attributes & FILE_ATTRIBUTE_DIRECTORY) || !IsOwnedByUser(item.Get()))
    return false;
  Handle lock = OpenLock(folder, OPEN_EXISTING);
  return lock.Valid() && QueryFileFacts(lock.Get(), facts) && !(facts.attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
         facts.size > 0 && IsOwnedByUser(lock.Get());
}

void DeleteLeftOvers(const std::filesystem::path& temp, const std::wstring& prefix) {
  WIN32_FIND_DATAW entry;
  HANDLE search = ::FindFirstFileExW((temp / (prefix + L"*")).c_str(), FindExInfoBasic, &entry,
                                     FindExSearchLimitToDirectories, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    std::wstring name = entry.cFileName;
    if (name.size() != prefix.size() + kRandomLength) continue;
    std::filesystem::path folder = temp / name;
    // Nothing to do when it cannot be deleted now: the next run tries again.
    if (IsLeftOver(folder)) static_cast<void>(DeleteFolderTree(folder));
  } while (::FindNextFileW(search, &entry));
  ::FindClose(search);
}

}  // namespace

Result<RunFolder> RunFolder::Make(std::string_view prefix) {
  Result<std::filesystem::path> temp = TempFolderPath();
  if (!temp) return temp.Why();
  std::wstring widePrefix = std::filesystem::path(std::string(prefix)).native();
  DeleteLeftOvers(*temp, widePrefix);
  std::filesystem::path path;
  constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kLetters) - 2);
  for (int tries = 0;; ++tries) {
    std::wstring name = widePrefix;
    for (std::size_t i = 0; i < kRandomLength; ++i) name += kLetters[pick(random)];
    std::filesystem::path folder = *temp / name;
    Result<> made = CreatePrivateFolder(folder);
    if (made) {
      path = folder;
      break;
    }
    if (made.Error() != EEXIST || tries == 100) return made.Why();
  }
  // Made fresh under a name that did not exist, for the user alone; the lock file is made likewise
  // (inheriting the folder's access list), and the owner's process id written into it.
  Handle lock = OpenLock(path, CREATE_NEW);
  std::string owner = std::to_string(::GetCurrentProcessId()) + "\n";
  DWORD put = 0;
  if (!lock.Valid() || !::WriteFile(lock.Get(), owner.data(), static_cast<DWORD>(owner.size()), &put, nullptr) ||
      put != owner.size()) {
    int error = ErrnoFromSystemError(::GetLastError());
    if (error == 0) error = EIO;
    Handle closed = std::move(lock);
    static_cast<void>(DeleteFolderTree(path));  // a folder that stays holds nothing
    return Failure{error};
  }
  return RunFolder(path, reinterpret_cast<std::intptr_t>(lock.Release()));
}

RunFolder::~RunFolder() {
  if (lock_ == -1) return;
  // The lock file is shared with no one: it is closed first, so that it can go with the folder.
  ::CloseHandle(reinterpret_cast<HANDLE>(lock_));
  static_cast<void>(DeleteFolderTree(path_));  // what is left is a left-over, which the next run deletes
}

}  // namespace platform
