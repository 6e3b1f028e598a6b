/*
 * Finds or creates the named folder under the user's local application data and returns its path,
 * or a failure.
 */
#include <windows.h>
// After windows.h:
#include <knownfolders.h>
#include <shlobj.h>

#include <cerrno>
#include <system_error>

#include "platform/CacheFolder.h"

namespace platform {

Result<std::filesystem::path> OwnCacheFolder(const std::filesystem::path& name) {
  // Allocated by the shell call; the path copies it before it is freed.
  PWSTR local = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &local)) && local && *local)
    folder = std::filesystem::path(local) / name;
  ::CoTaskMemFree(local);
  if (folder.empty()) return Failure{ENOENT};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // This test decides, not the error from creation, so an existing folder succeeds.
  if (!std::filesystem::is_directory(folder, error)) return Failure{ENOTDIR};
  return folder;
}

}  // namespace platform
