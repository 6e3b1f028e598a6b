// A file read only when the user running the program put it there: used for files in a shared
// temporary folder, where another user could have planted a file or a link in its place.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Reads the file name inside the folder only when the folder and the file belong to the user
// running the program and neither is a link. Returns 0, or an errno; bytes
// is then untouched. An entry that is not trusted gives ENOENT, as a missing one does.
[[nodiscard]] int ReadOwnedFile(const std::filesystem::path& folder, const std::filesystem::path& name,
                                std::string& bytes);

}  // namespace platform
