// Whether the desktop session gives this process a display for windows.
#pragma once

namespace updprobe {

// Without one the checker runs with no window at all; its boxes go to standard error.
bool HasDisplay();

}  // namespace updprobe
