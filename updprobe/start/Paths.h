// Where the update checker finds things: the handshake folder that Kelmora watches, the program
// folder it updates, and the user's cache folder for its state and downloads.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace updprobe {

// The checker's networking part, which the first stage sub_program/updprobe runs in its place,
// relative to the program folder.
inline constexpr char16_t kFetchProgram[] = u"sub_program/updprobe-fetch";
// What the checker remembers between runs (CheckState.h), in the cache folder.
inline constexpr char kStateFileName[] = "updprobe.state";

// The handshake folder, where Kelmora has it; fails when the user has no private runtime folder.
platform::Result<std::filesystem::path> HandshakeFolderPath();

// The program folder: the folder above sub_program/, where this program lies.
std::filesystem::path ProgramFolderPath();

// The cache folder of the user running the program (platform/CacheFolder.h): on POSIX
// ${XDG_CACHE_HOME:-~/.cache}/kelmora, created private when missing, and used only when it is a
// real folder (no link) of that user that no one else may write; a run as root that kept the
// user's environment takes the one in its own home. %LOCALAPPDATA%\kelmora on Windows. Fails
// when there is none.
platform::Result<std::filesystem::path> CacheFolderPath();

// A program of the program folder by its shared name (ProgramNames.h), with the system's suffix.
std::filesystem::path ProgramPath(const std::filesystem::path& programFolder, std::u16string_view name);

// The path as UTF-8 text, for the console and the state file.
std::string Utf8Path(const std::filesystem::path& path);

}  // namespace updprobe
