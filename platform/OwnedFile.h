// A file read only when the user running the program put it there: used for files in a shared
// temporary folder, where another user could have planted a file or a link in its place.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Result.h"

namespace platform {

// The bytes of the file name inside the folder, read only when the folder and the file belong
// to the user running the program and neither is a link. An entry that is not trusted fails
// with ENOENT, as a missing one does.
Result<std::string> ReadOwnedFile(const std::filesystem::path& folder, const std::filesystem::path& name);

}  // namespace platform
