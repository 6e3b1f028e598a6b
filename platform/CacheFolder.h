// The user's own folder for data that a program keeps between runs and can fetch again.
#pragma once

#include <filesystem>

namespace platform {

// $XDG_CACHE_HOME when it is an absolute path, else ~/.cache on POSIX; the local application
// data folder (%LOCALAPPDATA%, FOLDERID_LocalAppData) on Windows. Empty when there is none
// (no home). The folder may not exist yet.
std::filesystem::path UserCacheFolder();

}  // namespace platform
