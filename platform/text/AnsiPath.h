// File names that come from the data: the only paths that start as ANSI text.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// A file name given as ANSI text (a prefecture's name), as a native path: ANSI -> UTF-16 ->
// path, which keeps UTF-16 on Windows and converts it to UTF-8 on Linux.
std::filesystem::path PathFromAnsi(std::string_view ansiName);

}  // namespace platform
