// The user's own folder for data that a program keeps between runs and can fetch again.
#pragma once

#include <filesystem>

#include "Result.h"

namespace platform {

// The folder name in the user's cache folder, created when missing, when the program may trust
// what it finds there; fails when there is none.
// POSIX: ${XDG_CACHE_HOME:-~/.cache}/name, created private, and used only when it is a real
// folder (no link) of the user running the program in a parent that no one else may change.
// One that its group or others may write (made under umask 002) is made private first. When the
// environment's folders fail (a run as root that kept the user's environment finds the user's
// folder there) the one in the home that the password database names is taken.
// Windows: name in the local application data folder (FOLDERID_LocalAppData), which the user's
// profile keeps private.
// POSIX fails with EACCES, Windows with the error of the step that failed.
Result<std::filesystem::path> OwnCacheFolder(const std::filesystem::path& name);

}  // namespace platform
