#include <windows.h>
// After windows.h:
#include <knownfolders.h>
#include <shlobj.h>

#include <system_error>

#include "platform/CacheFolder.h"

namespace platform {

std::filesystem::path OwnCacheFolder(const std::filesystem::path& name) {
  PWSTR local = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &local)) && local && *local)
    folder = std::filesystem::path(local) / name;
  ::CoTaskMemFree(local);
  if (folder.empty()) return {};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

}  // namespace platform
