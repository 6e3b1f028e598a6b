// A folder of one run's own in the user's temporary folder, for files that no other run, of
// this user or another, may see or change: created fresh and private (as CreatePrivateFolder
// makes them) under a name no one else can hold, "<prefix>XXXXXX", marked as in use for as long
// as the object lives, and deleted with everything in it when the object goes. Folders of the
// prefix that runs ended without deleting (a killed program) are deleted when the next one is
// made: only real folders of the user, whose lock file is a regular file of the user that no
// running owner holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/Result.h"

namespace platform {

class RunFolder {
 public:
  // The folder, made; it fails with ENAMETOOLONG when the temporary folder's path is too long.
  static Result<RunFolder> Make(std::string_view prefix);
  // The path a folder of the prefix has before it is made, with its XXXXXX, for messages about
  // one that could not be made.
  static std::filesystem::path Pattern(std::string_view prefix);
  RunFolder(RunFolder&& other) noexcept;
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  RunFolder& operator=(RunFolder&&) = delete;
  ~RunFolder();

  const std::filesystem::path& Path() const { return path_; }

 private:
  RunFolder(std::filesystem::path path, std::intptr_t lock) : path_(std::move(path)), lock_(lock) {}

  std::filesystem::path path_;
  std::intptr_t lock_ = -1;  // the open lock file (descriptor or handle), which marks the folder as in use
};

}  // namespace platform
