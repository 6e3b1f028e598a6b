/*
 * Copies the shell's local application data path before its buffer is freed; a failed call gives
 * an empty path.
 */
#include <windows.h>
// After windows.h:
#include <knownfolders.h>
#include <shlobj.h>

#include "CacheFolder.h"

namespace platform {

std::filesystem::path UserCacheFolder() {
  PWSTR folder = nullptr;
  std::filesystem::path result;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &folder))) result = folder;
  ::CoTaskMemFree(folder);
  return result;
}

}  // namespace platform
