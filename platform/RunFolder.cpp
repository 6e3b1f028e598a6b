/*
 * Builds the name pattern of a run's folder and moves ownership of one between objects.
 */
#include "RunFolder.h"

#include <string>
#include <utility>

#include "FileSystem.h"

namespace platform {

std::filesystem::path RunFolder::Pattern(std::string_view prefix) {
  std::filesystem::path name{std::string(prefix)};
  name += "XXXXXX";
  Result<std::filesystem::path> temp = TempFolderPath();
  return temp ? *temp / name : name;
}

// The source is left with -1, so just one object holds the lock.
RunFolder::RunFolder(RunFolder&& other) noexcept
    : path_(std::move(other.path_)), lock_(std::exchange(other.lock_, -1)) {}

}  // namespace platform
