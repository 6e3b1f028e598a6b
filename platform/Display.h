// Whether the user's session gives this process a display for windows.
#pragma once

namespace platform {

// POSIX: $DISPLAY, $WAYLAND_DISPLAY or $QT_QPA_PLATFORM is set (a program started from a
// service or a plain ssh session has none). Windows: the process's window station is the
// interactive one (a service's is not visible).
bool HasDisplay();

}  // namespace platform
