/*
 * Reads through ReadWholeFileBytes and copies the bytes into a string, passing a failure's reason
 * on.
 */
#include "platform/FileSystem.h"

namespace platform {

Result<std::string> ReadWholeFile(const std::filesystem::path& path) {
  Result<FileBytes> bytes = ReadWholeFileBytes(path);
  if (!bytes) return bytes.Why();
  return std::string(bytes->View());
}

}  // namespace platform
