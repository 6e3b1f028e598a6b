// Replacing a file so that a crash, a full disk or a kill never leaves a half-written file under
// the name a program reads: write beside, flush to the disk, then rename over. Only the update's
// replacement of the installed data needs this; other files are written without a flush.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/Result.h"

namespace platform {

// Creates path (replacing a file of that name) with bytes and flushes it to the disk. A file that
// could not be written whole is removed.
Result<> WriteDurably(const std::filesystem::path& path, std::string_view bytes);

// Renames from over to, replacing a file of that name, and makes the rename itself last: on
// POSIX the folder is flushed after rename(); on Windows MoveFileExW writes through. Succeeds
// once the file has its new name, even where the folder could not be flushed; a failure renamed
// nothing.
Result<> RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace platform
