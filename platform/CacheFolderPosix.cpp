/*
 * Takes XDG_CACHE_HOME only when it is absolute, else .cache under a non-empty HOME, else gives an
 * empty path.
 */
#include <cstdlib>

#include "CacheFolder.h"

namespace platform {

std::filesystem::path UserCacheFolder() {
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') return cache;
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache";
  return {};
}

}  // namespace platform
