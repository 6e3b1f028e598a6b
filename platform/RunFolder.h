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

namespace platform {

class RunFolder {
 public:
  explicit RunFolder(std::string_view prefix);
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  ~RunFolder();

  // The folder; when it could not be made, the path it would have had, with its XXXXXX.
  const std::filesystem::path& Path() const { return path_; }
  // 0, or the errno of the failure to make the folder: nothing may then be written at Path().
  int Error() const { return error_; }

 private:
  std::filesystem::path path_;
  int error_ = 0;
  std::intptr_t lock_ = -1;  // the open lock file (descriptor or handle), which marks the folder as in use
};

}  // namespace platform
