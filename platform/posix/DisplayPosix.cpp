/*
 * Judges from the environment alone whether a display is there: one variable set and not empty is
 * enough.
 */
#include <cstdlib>
#include <initializer_list>

#include "platform/Display.h"

namespace platform {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

}  // namespace platform
