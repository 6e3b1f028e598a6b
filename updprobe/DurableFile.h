// Writing files so that a crash, a full disk or a kill never leaves a half-written file under
// the name a program reads: write beside, flush to the disk, then rename over.
#pragma once

#include <filesystem>
#include <string_view>

namespace updprobe {

// Creates path (replacing a file of that name) with bytes and flushes it to the disk. Returns 0
// or the errno of the failure; a file that could not be written whole is removed.
int WriteDurably(const std::filesystem::path& path, std::string_view bytes);

// Renames from over to, and flushes the folder so that the rename itself lasts. 0 or an errno.
int RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace updprobe
