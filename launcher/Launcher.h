// The launcher's one run after an update has been installed: it tells the user, starts the new
// Kelmora from the folder that the path file names and brings its window to the front.
#pragma once

#include <functional>

#include "platform/TopLevelWindows.h"

namespace launcher {

inline constexpr int kWindowSearches = 100;

// Returns the exit code: 0 when it was done or there was nothing to do, 1 after a failure.
// pause is called after each search that finds no window.
int RunLauncher(platform::TopLevelWindows& windows, const std::function<void()>& pause);

}  // namespace launcher
