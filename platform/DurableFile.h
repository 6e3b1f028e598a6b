// Replacing a file so that a crash, a full disk or a kill never leaves a half-written file under
// the name a program reads: write beside, flush to the disk, then rename over. Only the update's
// replacement of the installed data needs this; other files are written without a flush.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Creates path (replacing a file of that name) with bytes and flushes it to the disk. Returns 0
// or the error number of the failure; a file that could not be written whole is removed.
[[nodiscard]] int WriteDurably(const std::filesystem::path& path, std::string_view bytes);

// Renames from over to, replacing a file of that name, and makes the rename itself last: on
// POSIX the folder is flushed after rename(); on Windows MoveFileExW writes through. 0 once the
// file has its new name, even where the folder could not be flushed; else the error number, and
// nothing was renamed.
[[nodiscard]] int RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace platform
