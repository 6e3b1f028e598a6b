/*
 * Gathers the checker's locations from the platform layer and from where the running program lies.
 */
#include "Paths.h"

#include "platform/CacheFolder.h"
#include "platform/FileSystem.h"
#include "platform/RuntimeFolder.h"
#include "platform/Utf8.h"

namespace updprobe {

namespace fs = std::filesystem;

platform::Result<fs::path> HandshakeFolderPath() { return platform::HandshakeFolderPath(); }

// The first step drops the file name, the second sub_program: /opt/k/sub_program/updprobe gives
// /opt/k.
fs::path ProgramFolderPath() { return platform::ProgramFileName().parent_path().parent_path(); }

platform::Result<fs::path> CacheFolderPath() { return platform::OwnCacheFolder("kelmora"); }

fs::path ProgramPath(const fs::path& programFolder, std::u16string_view name) {
  // The suffix joins the name before the path is built, and the shared name's slashes become the
  // system's separators.
  return (programFolder / (std::u16string(name) + platform::kProgramSuffix)).make_preferred();
}

std::string Utf8Path(const fs::path& path) { return platform::UnicodeToUtf8(platform::PathText(path)); }

}  // namespace updprobe
