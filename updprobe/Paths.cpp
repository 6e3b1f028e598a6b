#include "Paths.h"

#include <cstdlib>
#include <system_error>

#include "platform/AnsiText.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"

namespace updprobe {

namespace fs = std::filesystem;

fs::path HandshakeFolderPath() {
  std::string temp = platform::TempFolderPath();
  if (temp.empty()) return {};
  return fs::path(platform::NativePath(temp + "/kelmora"));
}

fs::path ProgramFolderPath() {
  fs::path program(platform::NativePath(platform::ProgramFileName()));
  return program.parent_path().parent_path();
}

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

std::string AnsiPath(const fs::path& path) { return platform::UnicodeToAnsi(platform::Utf8ToUnicode(path.string())); }

}  // namespace updprobe
