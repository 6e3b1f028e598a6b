#include "Paths.h"

#include <cstdlib>
#include <system_error>

#include "platform/FileSystem.h"
#include "platform/RuntimeFolder.h"

namespace updprobe {

namespace fs = std::filesystem;

fs::path HandshakeFolderPath() { return platform::HandshakeFolderPath(); }

fs::path ProgramFolderPath() { return platform::ProgramFileName().parent_path().parent_path(); }

fs::path CacheFolderPath() {
  fs::path folder;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
    folder = cache;
  else if (const char* home = std::getenv("HOME"); home && *home)
    folder = fs::path(home) / ".cache";
  else
    return {};
  folder /= "kelmora";
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  return folder;
}

}  // namespace updprobe
